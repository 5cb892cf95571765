// SPDX-License-Identifier: MIT
#include "dialog/palettes/ChoiceNames.h"

#include <QMetaObject>
#include <QPersistentModelIndex>
#include <algorithm>
#include <span>

#include "dialog/folders/FolderPaths.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteSearch.h"

namespace tesmo {

namespace {

const QString kNumberSign = QStringLiteral("№");

}  // namespace

int TChoiceNames::RowCount(const TFolderItem* folder) const {
  if (folder == nullptr) return 0;
  if (folder == form_.q.FOpenFolder) return form_.q.PalList->Count();
  return folder->Data != nullptr ? TFolderFiles::Rows(*folder->Data) : 0;
}

QString TChoiceNames::FullName(const TFolderItem* folder, int row) const {
  if (folder == nullptr || row < 0) return {};
  const QString name = form_.q.PaletteName(folder, row);
  return folder->Caption + QLatin1Char('/') +
         (name.isEmpty() ? kNumberSign + QString::number(row) : name);
}

QString TChoiceNames::ChoiceFullName() const {
  return form_.q.ChoiceIsValid() ? FullName(form_.q.FChoiceFolder, form_.q.FChoiceIndex)
                                 : QString();
}

int TChoiceNames::RowNamed(const TFolderItem* folder, const QString& name) const {
  if (folder == nullptr || folder->Cut || name.isEmpty()) return -1;
  const int rows = RowCount(folder);
  for (int row = 0; row < rows; ++row)
    if (form_.q.PaletteName(folder, row).compare(name, Qt::CaseInsensitive) == 0) return row;
  return -1;
}

std::optional<TChoiceNames::Found> TChoiceNames::Find(const QString& name) const {
  const QString wanted = name.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  // Folder names never hold a separator, so the first one ends the folder's part.
  if (const qsizetype slash = wanted.indexOf(QLatin1Char('/')); slash > 0) {
    if (TFolderItem* folder = form_.q.FindFolder(wanted.left(slash));
        folder != nullptr && !folder->Cut) {
      const QString rest = wanted.mid(slash + 1);
      if (const int row = RowNamed(folder, rest); row >= 0) return Found{folder, row};
      if (rest.startsWith(kNumberSign)) {
        bool number = false;
        const int row = rest.mid(kNumberSign.size()).toInt(&number);
        if (number && row >= 0 && row < RowCount(folder)) return Found{folder, row};
      }
    }
  }
  for (int i = 0; i < form_.q.BmpList->Count(); ++i) {
    TFolderItem* folder = form_.q.BmpList->Item(i);
    if (const int row = RowNamed(folder, wanted); row >= 0) return Found{folder, row};
  }
  return std::nullopt;
}

void TChoiceNames::Choose(Found found) {
  if (TPaletteSearch* search = form_.Search(); search != nullptr)
    search->Reveal(*found.folder, form_.q.PaletteName(found.folder, found.row));
  form_.q.SelectFolder(found.folder);
  if (form_.q.FOpenFolder != found.folder || form_.q.PalList->Item(found.row) == nullptr) return;
  form_.PalListSelection->clearSelection();
  form_.q.SelectPalette(found.row, true);
  const QModelIndex index = form_.q.PalList->index(found.row);
  form_.PalListSelection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  TNoFlickerListView* view = form_.ui.PalListView;
  view->scrollTo(index);
  // A list not shown yet has no rows laid out to scroll to: once the run shows it, again.
  QMetaObject::invokeMethod(
      view,
      [view, at = QPersistentModelIndex(index)] {
        if (at.isValid()) view->scrollTo(at);
      },
      Qt::QueuedConnection);
}

bool TChoiceNames::Choose(const QString& name) {
  const std::optional<Found> found = Find(name);
  if (!found) return false;
  Choose(*found);
  return form_.q.FOpenFolder == found->folder;
}

bool TChoiceNames::ChoosePending() {
  const QString name = std::exchange(pending_, QString());
  return !name.isEmpty() && Choose(name);
}

bool TChoiceNames::ChooseLastConfirmed() {
  TFolderItem* recent = form_.q.FRecentFolder;
  if (recent == nullptr || recent->Cut || RowCount(recent) == 0) {
    // Nothing confirmed yet: a new user's first look is at the map we would recommend, a
    // perceptually even one, rather than at whatever palette happens to come first.
    const std::optional<Found> recommended = Find(QString::fromLatin1(kRecommendedPalette));
    if (!recommended || recommended->folder == recent) return false;
    Choose(*recommended);
    return form_.q.ChoiceIsValid();
  }
  Choose(FindOrigin(recent).value_or(Found{recent, 0}));
  return form_.q.ChoiceIsValid();
}

std::span<const std::uint32_t> TChoiceNames::Words(const TFolderItem* folder, int row) const {
  if (folder == form_.q.FOpenFolder) {
    const TPaletteItem* item = form_.q.PalList->Item(row);
    return item != nullptr ? std::span<const std::uint32_t>(item->Data)
                           : std::span<const std::uint32_t>();
  }
  // A folder only listed is read when its palettes are compared.
  if (TFolderFiles::Listed(*folder->Data) &&
      !form_.folderFiles_.Open(*folder->Data, form_.q.FPaletteSize))
    return {};
  if (row < 0 || row >= folder->Data->Bitmap.Height()) return {};
  return folder->Data->Bitmap.Row(row);
}

std::optional<TChoiceNames::Found> TChoiceNames::FindOrigin(const TFolderItem* recent) const {
  // Recent keeps a palette's name, not its folder: the palette is looked for by that name.
  const QString name = form_.q.PaletteName(recent, 0);
  if (name.isEmpty()) return std::nullopt;
  const std::span<const std::uint32_t> last = Words(recent, 0);
  std::optional<Found> named;
  for (int i = 0; i < form_.q.BmpList->Count(); ++i) {
    TFolderItem* folder = form_.q.BmpList->Item(i);
    if (folder == recent || folder->Cut || folder->Data == nullptr) continue;
    const int rows = RowCount(folder);
    for (int row = 0; row < rows; ++row) {
      if (form_.q.PaletteName(folder, row).compare(name, Qt::CaseInsensitive) != 0) continue;
      const std::span<const std::uint32_t> words = Words(folder, row);
      if (std::equal(words.begin(), words.end(), last.begin(), last.end()))
        return Found{folder, row};
      if (!named) named = Found{folder, row};
    }
  }
  return named;
}

void TChoiceNames::NoteConfirmed() {
  if (form_.q.FChoiceFolder != form_.q.FRecentFolder) {
    confirmed_ = ChoiceFullName();
    return;
  }
  // Chosen in Recent, it becomes Recent's first row.
  const QString name = form_.q.ChoiceName();
  confirmed_ = form_.q.FRecentFolder->Caption + QLatin1Char('/') +
               (name.isEmpty() ? kNumberSign + QString::number(0) : name);
}

}  // namespace tesmo
