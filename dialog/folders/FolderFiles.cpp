// SPDX-License-Identifier: MIT
#include "dialog/folders/FolderFiles.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog/folders/FolderListModel.h"
#include "dialog/form/ErrorReport.h"
#include "palette/BmpCodec.h"
#include "palette/ContentHash.h"
#include "palette/FolderFile.h"
#include "palette/FolderRowReader.h"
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
  try {
    // The stamp first: should the file change before its header is read, Open finds
    // another stamp and reads the file as it is then.
    const std::optional<FileStamp> stamp = StampOfFile(path);
    const std::optional<BmpShape> shape = ReadBmpShape(path);
    // More rows than a folder holds could never be read: refused now, as reading would.
    if (shape && std::uint64_t(shape->rows) > kMaxFolderRows) {
      throw BmpError(path.string() + ": picture has " + std::to_string(shape->rows) +
                     " rows, more than the limit of " + std::to_string(kMaxFolderRows));
    }
    blob.Disk = TFolderFileState();
    blob.Disk.listed = true;
    blob.Disk.stamp = stamp;
    blob.Disk.rows = shape ? std::uint64_t(std::max<std::int64_t>(shape->rows, 0)) : 0;
    // Nothing to convert or to save until it is read: the folder is as its file has it.
    blob.Disk.inWrittenForm = true;
    blob.Bitmap = Bitmap(paletteSize, 0);
    blob.Disk.contentHash = HashBitmap(blob.Bitmap);
    blob.FileName = path.string();
    ReadNames(blob);
  } catch (const std::exception& e) {
    blob.Disk = TFolderFileState();
    blob.Disk.readError = e.what();
    throw;
  }
}

bool TFolderFiles::Open(TFolderItem* item, int paletteSize) {
  return item != nullptr && item->Data != nullptr && Open(*item->Data, paletteSize);
}

bool TFolderFiles::Open(TBlob& blob, int paletteSize) {
  if (!blob.Disk.listed) return !blob.FileName.empty();
  const fs::path path = blob.FileName;
  BmpLimits limits;
  limits.maxRows = kMaxFolderRows;
  // The folder's content hash below and the palette list take its rows as one block, so a
  // mapped folder would be copied into memory at once all the same, and a view of a file that
  // another program cuts short in place meanwhile would bring the dialog down where a read
  // gives an error. The dialog reads folders until it works through rows.
  limits.mapFromBytes = std::numeric_limits<std::uint64_t>::max();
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
    blob.Disk.listed = false;
    blob.Disk.stamp = read.stamp;
    blob.Disk.inWrittenForm = read.inWrittenForm;
    blob.Disk.contentHash = HashBitmap(read.bitmap);
    blob.Disk.rows = std::uint64_t(read.bitmap.Height());
    blob.Disk.readError.clear();
    blob.Bitmap = std::move(read.bitmap);
    // Names waiting to be written (the folder was renamed) are kept; others are read as
    // the file has them now, beside the palettes read.
    if (!NamesChanged(blob)) ReadNames(blob);
    return true;
  } catch (const std::exception& e) {
    // As an unreadable file at binding: the folder keeps its name, unbound and empty, and
    // is never written, so the file stays as it is.
    blob.FileName.clear();
    blob.Bitmap = Bitmap(paletteSize, 0);
    blob.Names = RowNames();
    blob.Disk = TFolderFileState();
    blob.Disk.readError = e.what();
    ReportError(e.what());
    return false;
  }
}

int TFolderFiles::Rows(const TBlob& blob) {
  return blob.Disk.listed ? int(blob.Disk.rows) : blob.Bitmap.Height();
}

std::span<const std::uint32_t> TFolderFiles::ListedRow(const TBlob& blob, int row, int width,
                                                       std::vector<std::uint32_t>& buffer) {
  if (!blob.Disk.listed || !blob.Disk.stamp || row < 0 || row >= Rows(blob)) return {};
  try {
    const std::optional<FolderRowReader> reader =
        FolderRowReader::RowByRow(blob.FileName, width, *blob.Disk.stamp);
    if (!reader || row >= reader->Rows()) return {};
    buffer.resize(std::size_t(reader->Width()));
    reader->ReadRow(row, buffer);
    return buffer;
  } catch (const std::exception&) {
    return {};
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
  blob.Names = RowNames(NamesForRows(read.text, std::size_t(Rows(blob))));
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
  // A folder only listed has no palettes here: writing its bitmap would replace the file's
  // palettes with none.
  if (bitmap != nullptr && blob.Disk.listed) {
    throw std::runtime_error(
        Told(QT_TRANSLATE_NOOP("tesmo::TFolderFiles", "%1: its palettes were not read; not saved"),
             blob.FileName));
  }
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
                                             ? blob.Names.ForRows(std::size_t(Rows(blob)))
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
