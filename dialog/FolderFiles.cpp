/*
 * Ties a TBlob to its folder file and to the names file beside it, and keeps in blob.Disk what is
 * needed to compare the two later: file stamps, content hashes and error texts. Read and Start
 * fill that state, OnDisk and NamesChanged compare against it, and the writing methods update it
 * after the file operation succeeded. Only Read uses the instance's budget, which adds up over
 * calls until BeginScan.
 */
#include "dialog/FolderFiles.h"

#include <string>

#include "palette/BmpCodec.h"
#include "palette/ContentHash.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"

namespace tesmo {

namespace fs = std::filesystem;

void TFolderFiles::Read(TBlob& blob, const fs::path& path, int paletteSize) {
  BmpLimits limits;
  limits.maxRows = kMaxFolderRows;
  const std::uint64_t left = used_ < budget_ ? budget_ - used_ : 0;
  // The remaining budget can only tighten the decoder's own limit, never raise it.
  if (left < limits.maxDecodedBytes) limits.maxDecodedBytes = left;
  try {
    if (left == 0) {
      throw BmpError(path.string() + ": not read, the folders read before it already take " +
                     std::to_string(used_ >> 20) + " MiB, the most all folders may take");
    }
    FolderFileContents read = LoadFolderFile(path, paletteSize, limits);
    // Charged at four bytes per pixel: a bitmap 16 wide and 1000 high takes 64000 bytes of the
    // budget.
    used_ += std::uint64_t(read.bitmap.Width()) * std::uint64_t(read.bitmap.Height()) * 4u;
    blob.Disk.stamp = read.stamp;
    blob.Disk.inWrittenForm = read.inWrittenForm;
    blob.Disk.contentHash = HashBitmap(read.bitmap);
    blob.Disk.readError.clear();
    blob.Bitmap = std::move(read.bitmap);
    blob.FileName = path.string();
    ReadNames(blob);
  } catch (const std::exception& e) {
    // A failed read drops the stamps and hashes of any earlier read, so the state holds nothing
    // but the reason.
    blob.Disk = TFolderFileState();
    blob.Disk.readError = e.what();
    throw;
  }
}

void TFolderFiles::Start(TBlob& blob, const fs::path& path, int paletteSize) const {
  blob.Bitmap = Bitmap(paletteSize, 0);
  blob.FileName = path.string();
  blob.Disk = TFolderFileState();
  blob.Disk.contentHash = HashBitmap(blob.Bitmap);
  ReadNames(blob);
}

// Needs FileName and Bitmap set first: the path comes from one, the number of rows from the other.
void TFolderFiles::ReadNames(TBlob& blob) {
  NamesFileText read = ReadNamesFile(NamesFileFor(blob.FileName));
  blob.Names = RowNames(NamesForRows(read.text, std::size_t(blob.Bitmap.Height())));
  blob.Disk.namesStamp = read.stamp;
  blob.Disk.namesHash = DigestOfNames(blob.Names);
  blob.Disk.namesError = std::move(read.error);
}

bool TFolderFiles::NamesChanged(const TBlob& blob) {
  return DigestOfNames(blob.Names) != blob.Disk.namesHash;
}

std::string TFolderFiles::WriteNames(TBlob& blob) {
  const fs::path path = NamesFileFor(blob.FileName);
  if (!blob.Disk.namesError.empty())
    return blob.Disk.namesError + "; the palette names are not saved";
  // This also refuses when a names file has appeared where none was found at reading.
  if (StampOfFile(path) != blob.Disk.namesStamp)
    return path.string() + ": changed on disk since it was read; the palette names are not saved";
  const std::uint64_t digest = DigestOfNames(blob.Names);
  if (blob.Names.Any()) {
    blob.Disk.namesStamp =
        WriteNamesFile(path, blob.Names.ForRows(std::size_t(blob.Bitmap.Height())));
  } else if (blob.Disk.namesStamp) {
    if (std::string problem = RemoveFile(path); !problem.empty()) return problem;
    blob.Disk.namesStamp.reset();
  }
  // Set last, so after a refused or failed save NamesChanged still compares with the old hash.
  blob.Disk.namesHash = digest;
  return {};
}

std::string TFolderFiles::RemoveNames(const TBlob& blob) {
  if (!blob.Disk.namesStamp) return {};
  const fs::path path = NamesFileFor(blob.FileName);
  if (StampOfFile(path) != blob.Disk.namesStamp)
    return path.string() + ": changed on disk since it was read; not deleted";
  return RemoveFile(path);
}

void TFolderFiles::NamesToBeWritten(TBlob& blob, const fs::path& path) {
  blob.Disk.namesStamp = StampOfFile(NamesFileFor(path));
  // The complement never equals the digest itself, so NamesChanged reports true even if no name is
  // edited. The stamp taken above lets WriteNames pass its check over the file lying there now.
  blob.Disk.namesHash = ~DigestOfNames(blob.Names);
  blob.Disk.namesError.clear();
}

std::string TFolderFiles::RemoveFile(const fs::path& path) {
  std::error_code ec;
  // The overload with an error code does not throw, and a file that is already gone counts as no
  // error.
  fs::remove(path, ec);
  if (ec) return path.string() + ": cannot be deleted (" + ec.message() + ")";
  return {};
}

TFolderFiles::Disk TFolderFiles::OnDisk(const TBlob& blob) {
  const auto now = StampOfFile(blob.FileName);
  if (!now) return Disk::kAbsent;
  return now == blob.Disk.stamp ? Disk::kAsRead : Disk::kChanged;
}

// Does not look for changes by other programs; a caller that must not overwrite them asks OnDisk
// first. If writing throws, the remembered state stays as it was.
void TFolderFiles::Write(TBlob& blob, std::uint64_t digest) {
  blob.Disk.stamp = WriteFolderFile(blob.FileName, blob.Bitmap);
  blob.Disk.inWrittenForm = true;
  blob.Disk.contentHash = digest;
}

}  // namespace tesmo
