#include "dialog/FolderFiles.h"

#include <string>

#include "palette/BmpCodec.h"
#include "palette/ContentHash.h"
#include "palette/FolderFile.h"

namespace tesmo {

namespace fs = std::filesystem;

void TFolderFiles::Read(TBlob& blob, const fs::path& path, int paletteSize) {
  BmpLimits limits;
  limits.maxRows = kMaxFolderRows;
  const std::uint64_t left = used_ < budget_ ? budget_ - used_ : 0;
  if (left < limits.maxDecodedBytes) limits.maxDecodedBytes = left;
  try {
    if (left == 0) {
      throw BmpError(path.string() + ": not read, the folders read before it already take " +
                     std::to_string(used_ >> 20) + " MiB, the most all folders may take");
    }
    FolderFileContents read = LoadFolderFile(path, paletteSize, limits);
    used_ += std::uint64_t(read.bitmap.Width()) * std::uint64_t(read.bitmap.Height()) * 4u;
    blob.Disk.stamp = read.stamp;
    blob.Disk.inWrittenForm = read.inWrittenForm;
    blob.Disk.contentHash = HashBitmap(read.bitmap);
    blob.Disk.readError.clear();
    blob.Bitmap = std::move(read.bitmap);
    blob.FileName = path.string();
  } catch (const std::exception& e) {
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
}

TFolderFiles::Disk TFolderFiles::OnDisk(const TBlob& blob) {
  const auto now = StampOfFile(blob.FileName);
  if (!now) return Disk::kAbsent;
  return now == blob.Disk.stamp ? Disk::kAsRead : Disk::kChanged;
}

void TFolderFiles::Write(TBlob& blob, std::uint64_t digest) {
  blob.Disk.stamp = WriteFolderFile(blob.FileName, blob.Bitmap);
  blob.Disk.inWrittenForm = true;
  blob.Disk.contentHash = digest;
}

}  // namespace tesmo
