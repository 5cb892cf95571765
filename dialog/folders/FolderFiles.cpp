// SPDX-License-Identifier: MIT
#include "dialog/folders/FolderFiles.h"

#include <QCoreApplication>
#include <QString>
#include <string>
#include <vector>

#include "palette/BmpCodec.h"
#include "palette/ContentHash.h"
#include "palette/FolderFile.h"
#include "palette/FolderWriter.h"
#include "palette/NamesFile.h"

namespace tesmo {

namespace fs = std::filesystem;

namespace {

// A message of the folder files, in the dialog's language, about the file at `path`.
std::string Told(const char* text, const fs::path& path, const QString& more = {}) {
  QString told = QCoreApplication::translate("tesmo::TFolderFiles", text)
                     .arg(QString::fromStdString(path.string()));
  if (!more.isNull()) told = told.arg(more);
  return told.toStdString();
}

}  // namespace

void TFolderFiles::Read(TBlob& blob, const fs::path& path, int paletteSize) {
  BmpLimits limits;
  limits.maxRows = kMaxFolderRows;
  const std::uint64_t left = used_ < budget_ ? budget_ - used_ : 0;
  if (left < limits.maxDecodedBytes) limits.maxDecodedBytes = left;
  try {
    if (left == 0) {
      throw BmpError(Told(QT_TRANSLATE_NOOP("tesmo::TFolderFiles",
                                            "%1: not read, the folders read before it already "
                                            "take %2 MiB, the most all folders may take"),
                          path, QString::number(used_ >> 20)));
    }
    FolderFileContents read = LoadFolderFile(path, paletteSize, limits);
    used_ += std::uint64_t(read.bitmap.Width()) * std::uint64_t(read.bitmap.Height()) * 4u;
    blob.Disk.stamp = read.stamp;
    blob.Disk.inWrittenForm = read.inWrittenForm;
    blob.Disk.contentHash = HashBitmap(read.bitmap);
    blob.Disk.rows = std::uint64_t(read.bitmap.Height());
    blob.Disk.readError.clear();
    blob.Bitmap = std::move(read.bitmap);
    blob.FileName = path.string();
    ReadNames(blob);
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
  ReadNames(blob);
}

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
  return Save(blob, nullptr, 0, true);
}

std::string TFolderFiles::RemoveNames(const TBlob& blob) {
  if (!blob.Disk.namesStamp) return {};
  const fs::path path = NamesFileFor(blob.FileName);
  if (StampOfFile(path) != blob.Disk.namesStamp)
    return Told(QT_TRANSLATE_NOOP("tesmo::TFolderFiles",
                                  "%1: changed on disk since it was read; not deleted"),
                path);
  return RemoveFile(path);
}

void TFolderFiles::NamesToBeWritten(TBlob& blob, const fs::path& path) {
  blob.Disk.namesStamp = StampOfFile(NamesFileFor(path));
  blob.Disk.namesHash = ~DigestOfNames(blob.Names);
  blob.Disk.namesError.clear();
}

std::string TFolderFiles::RemoveFile(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec)
    return Told(QT_TRANSLATE_NOOP("tesmo::TFolderFiles", "%1: cannot be deleted (%2)"), path,
                QString::fromStdString(ec.message()));
  return {};
}

TFolderFiles::Disk TFolderFiles::OnDisk(const TBlob& blob) {
  const auto now = StampOfFile(blob.FileName);
  if (!now) return Disk::kAbsent;
  return now == blob.Disk.stamp ? Disk::kAsRead : Disk::kChanged;
}

std::string TFolderFiles::Write(TBlob& blob, std::uint64_t digest, bool withNames) {
  return Save(blob, &blob.Bitmap, digest, withNames);
}

std::string TFolderFiles::Save(TBlob& blob, const Bitmap* bitmap, std::uint64_t digest,
                               bool withNames) {
  const fs::path namesPath = NamesFileFor(blob.FileName);
  enum class Step { kLeave, kWrite, kRemove } step = Step::kLeave;
  std::string problem;
  if (withNames) {
    if (!blob.Disk.namesError.empty()) {
      problem =
          QCoreApplication::translate("tesmo::TFolderFiles", "%1; the palette names are not saved")
              .arg(QString::fromStdString(blob.Disk.namesError))
              .toStdString();
    } else if (StampOfFile(namesPath) != blob.Disk.namesStamp) {
      problem = Told(QT_TRANSLATE_NOOP("tesmo::TFolderFiles",
                                       "%1: changed on disk since it was read; the palette "
                                       "names are not saved"),
                     namesPath);
    } else if (blob.Names.Any()) {
      step = Step::kWrite;
    } else if (blob.Disk.namesStamp) {
      step = Step::kRemove;
    }
  }
  const std::uint64_t namesDigest = DigestOfNames(blob.Names);
  // The dialog reads every folder at its palette size and writes it at that size: a save
  // replaces the folder whole. Folder and names go through the one writer together, so
  // names that cannot be written leave the folder file as it was.
  const std::vector<std::string> names = step == Step::kWrite
                                             ? blob.Names.ForRows(std::size_t(blob.Bitmap.Height()))
                                             : std::vector<std::string>();
  FolderWrite write;
  write.rows = FolderRows::kReplaceWhole;
  write.bitmap = bitmap;
  // What the file held as read or last written: the writer tells from it whether the folder
  // only grew, and then copies the rows already there from the file.
  if (bitmap != nullptr && blob.Disk.stamp && blob.Disk.inWrittenForm)
    write.base = FolderBase{blob.Disk.stamp, blob.Disk.rows, blob.Disk.contentHash};
  if (step == Step::kWrite) write.names = names;
  if (bitmap != nullptr || write.names) {
    const FolderWritten written = WriteFolder(blob.FileName, write);
    if (bitmap != nullptr) {
      blob.Disk.stamp = written.folder;
      blob.Disk.inWrittenForm = true;
      blob.Disk.contentHash = digest;
      blob.Disk.rows = std::uint64_t(bitmap->Height());
    }
    if (write.names) blob.Disk.namesStamp = written.names;
  }
  if (step == Step::kRemove) {
    // Names of rows that are gone would name the wrong rows.
    if (std::string removeProblem = RemoveFile(namesPath); !removeProblem.empty())
      return removeProblem;
    blob.Disk.namesStamp.reset();
  }
  if (withNames && problem.empty()) blob.Disk.namesHash = namesDigest;
  return problem;
}

}  // namespace tesmo
