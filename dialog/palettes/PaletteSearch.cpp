// SPDX-License-Identifier: MIT
#include "dialog/palettes/PaletteSearch.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "dialog/folders/FolderListView.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/SearchResults.h"

namespace tesmo {

TPaletteSearch::TPaletteSearch(TPaletteFormPrivate& form)
    : QObject(&form.q), form_(form), edit_(new QLineEdit), later_(new QTimer(this)) {
  edit_->setObjectName(QStringLiteral("PaletteSearchEdit"));
  edit_->setClearButtonEnabled(true);
  form_.ui.PalListView->SetTopWidget(edit_);
  edit_->installEventFilter(this);
  // Said in the list itself, where the palettes would be.
  QWidget* viewport = form_.ui.PalListView->viewport();
  noMatch_ = new QLabel(viewport);
  noMatch_->setObjectName(QStringLiteral("PaletteSearchNoMatch"));
  noMatch_->setAlignment(Qt::AlignCenter);
  noMatch_->setWordWrap(true);
  noMatch_->setAttribute(Qt::WA_TransparentForMouseEvents);
  noMatch_->hide();
  Retranslate();
  viewport->installEventFilter(this);
  connect(edit_, &QLineEdit::textChanged, this, &TPaletteSearch::TextEdited);

  // The matches of every folder lie over the palette list, beside it rather than inside it
  // as the field is: a screen reader walks a list's items, never the widgets inside it.
  TSearchResults::Source source;
  source.name = [this](const TFolderItem& folder, int row) {
    return form_.q.PaletteName(&folder, row);
  };
  source.words = [this, buffer = std::make_shared<std::vector<std::uint32_t>>()](
                     const TFolderItem& folder, int row) -> std::span<const std::uint32_t> {
    if (&folder == form_.q.FOpenFolder) {
      const TPaletteItem* item = form_.q.PalList->Item(row);
      return item != nullptr ? std::span<const std::uint32_t>(item->Data)
                             : std::span<const std::uint32_t>();
    }
    if (folder.Data == nullptr) return {};
    // A match in a folder not opened yet is read from its file alone; the folder is read
    // only when its file cannot be read a row at a time.
    if (TFolderFiles::Listed(*folder.Data)) {
      const auto words = TFolderFiles::ListedRow(*folder.Data, row, form_.q.FPaletteSize, *buffer);
      if (!words.empty() || !form_.folderFiles_.Open(*folder.Data, form_.q.FPaletteSize))
        return words;
    }
    if (row < 0 || row >= folder.Data->Bitmap.Height()) return {};
    return folder.Data->Bitmap.Row(row);
  };
  source.reversed = [this] {
    return form_.ChoiceOptions() != nullptr && form_.ChoiceOptions()->Reversed();
  };
  QWidget* list = form_.ui.PalListView;
  results_ = new TSearchResults(std::move(source),
                                list->parentWidget() != nullptr ? list->parentWidget() : list);
  results_->hide();
  list->installEventFilter(this);
  connect(results_, &TSearchResults::picked, this, &TPaletteSearch::ChooseMatch);
  connect(results_, &TSearchResults::confirmed, this, [this](int i) {
    ChooseMatch(i);
    form_.q.SelDoneExecute(form_.ui.PalListView);
  });
  connect(results_, &TSearchResults::dismissed, this, [this] {
    form_.ui.PalListView->setFocus(Qt::OtherFocusReason);
    edit_->clear();
  });
  if (form_.ChoiceOptions() != nullptr)
    connect(form_.ChoiceOptions(), &TChoiceOptions::changed, results_->viewport(),
            qOverload<>(&QWidget::update));
  // A folder that goes takes its matches with it at once; the others come back when the
  // search is applied again.
  const auto forgetMatches = [this] { results_->SetMatches({}); };
  connect(form_.q.BmpList, &QAbstractItemModel::rowsAboutToBeRemoved, this, forgetMatches);
  connect(form_.q.BmpList, &QAbstractItemModel::modelAboutToBeReset, this, forgetMatches);

  // Palettes and folders that come, go, or are renamed while a search is on are filtered
  // once the change is complete.
  later_->setSingleShot(true);
  later_->setInterval(0);
  connect(later_, &QTimer::timeout, this, [this] { Apply(false); });
  const auto schedule = [this] {
    if (!text_.isEmpty() && !applying_) later_->start();
  };
  for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(form_.q.PalList),
                                    static_cast<QAbstractItemModel*>(form_.q.BmpList)}) {
    connect(model, &QAbstractItemModel::rowsInserted, this, schedule);
    connect(model, &QAbstractItemModel::rowsRemoved, this, schedule);
    connect(model, &QAbstractItemModel::modelReset, this, schedule);
    connect(model, &QAbstractItemModel::layoutChanged, this, schedule);
  }
  // Only a change of what is searched refilters: not a redrawn thumbnail or icon, which come
  // with every preview frame.
  const auto scheduleFor = [schedule](int searchedRole) {
    return
        [schedule, searchedRole](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
          if (roles.isEmpty() || roles.contains(searchedRole)) schedule();
        };
  };
  connect(form_.q.PalList, &QAbstractItemModel::dataChanged, this,
          scheduleFor(TPaletteListModel::NameRole));
  connect(form_.q.BmpList, &QAbstractItemModel::dataChanged, this, scheduleFor(Qt::DisplayRole));
  // The view drops hidden rows on a reset and moves them with insertions and removals.
  const auto resetHidden = [this] {
    hidden_.assign(std::size_t(form_.q.PalList->Count()), 0);
    hiddenCount_ = 0;
  };
  connect(form_.q.PalList, &QAbstractItemModel::modelReset, this, resetHidden);
  connect(form_.q.PalList, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            if (std::size_t(first) > hidden_.size()) return;
            hidden_.insert(hidden_.begin() + first, std::size_t(last - first + 1), 0);
          });
  connect(form_.q.PalList, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            if (std::size_t(last) >= hidden_.size()) return;
            for (int row = first; row <= last; ++row) hiddenCount_ -= hidden_[std::size_t(row)];
            hidden_.erase(hidden_.begin() + first, hidden_.begin() + last + 1);
          });
  connect(form_.PalListSelection, &QItemSelectionModel::selectionChanged, this, [this] {
    if (text_.isEmpty() || applying_) return;
    DropHiddenFromSelection();
    ShowResults();
  });
}

TPaletteSearch::~TPaletteSearch() {
  delete results_;
}

void TPaletteSearch::Retranslate() {
  edit_->setPlaceholderText(tr("Search palettes"));
  // The key as this platform writes it; the text names it as the translations know it.
  edit_->setToolTip(
      tr("Search palettes and folders by name (Ctrl+F)")
          .replace(QStringLiteral("Ctrl+F"),
                   QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)));
  noMatch_->setText(tr("No palette matches"));
}

void TPaletteSearch::Focus() {
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

bool TPaletteSearch::Shown(int row) const {
  return !Hidden(row);
}

void TPaletteSearch::Reveal(const TFolderItem& folder, const QString& paletteName) {
  // Shown as ApplyToPalettes shows it: by its folder's name or its own.
  if (text_.isEmpty() || Holds(folder.Caption) || Holds(paletteName)) return;
  edit_->clear();
}

bool TPaletteSearch::Holds(const QString& name) const {
  return name.contains(text_, Qt::CaseInsensitive);
}

bool TPaletteSearch::Hidden(int row) const {
  if (hidden_.size() != std::size_t(form_.q.PalList->Count()))
    return form_.ui.PalListView->isRowHidden(row);
  return row >= 0 && std::size_t(row) < hidden_.size() && hidden_[std::size_t(row)] != 0;
}

void TPaletteSearch::HideRow(int row, bool hide) {
  form_.ui.PalListView->setRowHidden(row, hide);
  if (std::size_t(row) < hidden_.size() && hidden_[std::size_t(row)] != char(hide)) {
    hidden_[std::size_t(row)] = char(hide);
    hiddenCount_ += hide ? 1 : -1;
  }
}

void TPaletteSearch::TextEdited(const QString& text) {
  text_ = text.trimmed();
  Apply(true);
}

bool TPaletteSearch::FolderMatches(const TFolderItem& folder) const {
  // A closed folder's names; the open folder's are looked at with its palettes.
  if (Holds(folder.Caption)) return true;
  if (folder.Data == nullptr) return false;
  const RowNames& names = folder.Data->Names;
  for (std::size_t row = 0; row < names.NamedRows(); ++row)
    if (!names.At(row).empty() && Holds(QString::fromStdString(names.At(row)))) return true;
  return false;
}

void TPaletteSearch::Apply(bool pickMatch) {
  later_->stop();
  if (applying_) return;
  applying_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{applying_};
  const bool openMatches = ApplyToPalettes();
  ApplyToFolders(openMatches);
  if (pickMatch && !text_.isEmpty()) PickMatch();
  DropHiddenFromSelection();
  results_->SetMatches(Matches());
  ShowResults();
  ShowNoMatch();
}

void TPaletteSearch::ShowNoMatch() {
  const bool none = !text_.isEmpty() && results_->Count() == 0;
  if (none) noMatch_->setGeometry(noMatch_->parentWidget()->rect());
  noMatch_->setVisible(none);
}

std::vector<TSearchMatch> TPaletteSearch::Matches() const {
  std::vector<TSearchMatch> found;
  if (text_.isEmpty()) return found;
  for (int i = 0; i < form_.q.BmpList->Count(); ++i) {
    TFolderItem* folder = form_.q.BmpList->Item(i);
    // A folder marked deleted gives no choice.
    if (folder->Cut) continue;
    if (folder == form_.q.FOpenFolder) {
      // Its palettes were just filtered.
      const int count = form_.q.PalList->Count();
      for (int row = 0; row < count; ++row)
        if (!Hidden(row)) found.push_back({folder, row});
      continue;
    }
    if (folder->Data == nullptr) continue;
    const int rows = TFolderFiles::Rows(*folder->Data);
    if (Holds(folder->Caption)) {
      for (int row = 0; row < rows; ++row) found.push_back({folder, row});
      continue;
    }
    const RowNames& names = folder->Data->Names;
    for (std::size_t row = 0; row < names.NamedRows() && row < std::size_t(rows); ++row)
      if (!names.At(row).empty() && Holds(QString::fromStdString(names.At(row))))
        found.push_back({folder, int(row)});
  }
  return found;
}

void TPaletteSearch::ShowResults() {
  QWidget* list = form_.ui.PalListView;
  const bool show = !text_.isEmpty() && results_->Count() > 0 && !list->isHidden();
  if (show) {
    // The choice among the matches is the palette the list has selected.
    int row = -1;
    const QModelIndex current = form_.PalListSelection->currentIndex();
    if (current.isValid() && form_.PalListSelection->isSelected(current)) {
      row = current.row();
    } else if (const std::vector<int> selected = form_.q.SelectedPalettes(); !selected.empty()) {
      row = selected.front();
    }
    const int at = row >= 0 ? results_->IndexOf(form_.q.FOpenFolder, row) : -1;
    if (at != results_->Current() || (at >= 0) != results_->selectionModel()->hasSelection())
      results_->ShowCurrent(at);
    PlaceResults();
  }
  if (show != results_->isHidden()) return;
  // The keys follow the list the user sees.
  const bool listHadFocus = list->hasFocus();
  const bool resultsHadFocus = results_->hasFocus();
  results_->setVisible(show);
  if (show && listHadFocus) results_->setFocus(Qt::OtherFocusReason);
  if (!show && resultsHadFocus) list->setFocus(Qt::OtherFocusReason);
}

void TPaletteSearch::PlaceResults() {
  TNoFlickerListView* list = form_.ui.PalListView;
  QWidget* parent = results_->parentWidget();
  if (parent == list) {
    results_->setGeometry(list->rect());
  } else {
    // Below the field, over the list's items and its scroll bar.
    const QPoint top = list->viewport()->mapTo(parent, QPoint(0, 0));
    const QRect outer = list->geometry();
    results_->setGeometry(QRect(QPoint(outer.left(), top.y()), outer.bottomRight()));
  }
  results_->raise();
}

void TPaletteSearch::ChooseMatch(int i) {
  const TSearchMatch* found = results_->At(i);
  if (found == nullptr) return;
  const TSearchMatch match = *found;  // opening the folder may refill the matches
  if (match.folder != form_.q.FOpenFolder) {
    form_.q.SelectFolder(match.folder);
    if (form_.q.FOpenFolder != match.folder) return;
    ApplyToPalettes();
  }
  if (form_.q.PalList->Item(match.row) == nullptr || Hidden(match.row)) return;
  SelectOnly(match.row);
  results_->ShowCurrent(results_->IndexOf(match.folder, match.row));
}

void TPaletteSearch::ApplyToFolders(bool openMatches) {
  TFolderListView* view = form_.ui.BmpListView;
  for (int row = 0; row < form_.q.BmpList->Count(); ++row) {
    const TFolderItem* folder = form_.q.BmpList->Item(row);
    // The open folder's palette names were just looked at.
    const bool matches = folder == form_.q.FOpenFolder ? openMatches || Holds(folder->Caption)
                                                       : FolderMatches(*folder);
    const bool hide = !text_.isEmpty() && !matches;
    if (view->isRowHidden(row) != hide) view->setRowHidden(row, hide);
  }
}

bool TPaletteSearch::ApplyToPalettes() {
  TNoFlickerListView* view = form_.ui.PalListView;
  const TFolderItem* folder = form_.q.FOpenFolder;
  const int count = form_.q.PalList->Count();
  if (hidden_.size() != std::size_t(count)) {
    // Out of step (the list was rearranged): ask the view once.
    hidden_.assign(std::size_t(count), 0);
    hiddenCount_ = 0;
    for (int row = 0; row < count; ++row)
      if (view->isRowHidden(row)) {
        hidden_[std::size_t(row)] = 1;
        ++hiddenCount_;
      }
  }
  if (text_.isEmpty() && hiddenCount_ == 0) return false;
  // Every palette of a folder whose name matches is shown.
  const bool all = text_.isEmpty() || folder == nullptr || Holds(folder->Caption);
  bool anyNamed = false;
  view->RepaintAfter([&] {
    for (int row = 0; row < count; ++row) {
      const bool named = !text_.isEmpty() && Holds(form_.q.PalList->Item(row)->Name);
      anyNamed = anyNamed || named;
      const bool hide = !all && !named;
      if ((hidden_[std::size_t(row)] != 0) != hide) HideRow(row, hide);
    }
  });
  return anyNamed;
}

void TPaletteSearch::PickMatch() {
  auto firstShown = [&] {
    for (int row = 0; row < form_.q.PalList->Count(); ++row)
      if (!Hidden(row)) return row;
    return -1;
  };
  if (firstShown() < 0) {
    // The open folder has no match: the first folder that has one is opened.
    for (int row = 0; row < form_.q.BmpList->Count(); ++row) {
      TFolderItem* folder = form_.q.BmpList->Item(row);
      if (folder == form_.q.FOpenFolder || form_.ui.BmpListView->isRowHidden(row)) continue;
      form_.q.SelectFolder(folder);
      ApplyToPalettes();
      break;
    }
  }
  for (int row : form_.q.SelectedPalettes())
    if (!Hidden(row)) return;  // a shown palette stays selected
  if (const int first = firstShown(); first >= 0) SelectOnly(first);
}

void TPaletteSearch::SelectOnly(int row) {
  const QModelIndex index = form_.q.PalList->index(row);
  form_.PalListSelection->select(index, QItemSelectionModel::ClearAndSelect);
  form_.PalListSelection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  form_.ui.PalListView->scrollTo(index);
}

void TPaletteSearch::Step(int direction) {
  if (results_->Count() > 0) {
    const int now = results_->Current();
    const int next = now < 0 ? (direction > 0 ? 0 : results_->Count() - 1) : now + direction;
    if (next >= 0 && next < results_->Count()) ChooseMatch(next);
    return;
  }
  const std::vector<int> selected = form_.q.SelectedPalettes();
  const int count = form_.q.PalList->Count();
  int row = selected.empty() ? (direction > 0 ? -1 : count)
                             : (direction > 0 ? selected.back() : selected.front());
  for (row += direction; row >= 0 && row < count; row += direction) {
    if (Hidden(row)) continue;
    SelectOnly(row);
    return;
  }
}

void TPaletteSearch::DropHiddenFromSelection() {
  if (text_.isEmpty()) return;
  QItemSelection hidden;
  for (const QItemSelectionRange& range : form_.PalListSelection->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (Hidden(row)) hidden.select(form_.q.PalList->index(row), form_.q.PalList->index(row));
  if (!hidden.isEmpty()) form_.PalListSelection->select(hidden, QItemSelectionModel::Deselect);
}

bool TPaletteSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == noMatch_->parentWidget()) {
    if (event->type() == QEvent::Resize && noMatch_->isVisible())
      noMatch_->setGeometry(noMatch_->parentWidget()->rect());
    if (event->type() == QEvent::Resize && results_->isVisible()) PlaceResults();
    return false;
  }
  if (watched == form_.ui.PalListView) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) ShowResults();
    if ((type == QEvent::Move || type == QEvent::Resize) && results_->isVisible()) PlaceResults();
    return false;
  }
  if (watched == edit_ && event->type() == QEvent::LanguageChange) Retranslate();
  if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (key->key()) {
    case Qt::Key_Down:
      Step(1);
      return true;
    case Qt::Key_Up:
      Step(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      form_.q.SelDoneExecute(form_.ui.PalListView);
      return true;
    case Qt::Key_Escape:
      if (edit_->text().isEmpty()) return false;  // the dialog's own Escape: cancel
      edit_->clear();
      return true;
    default:
      return false;
  }
}

}  // namespace tesmo
