// SPDX-License-Identifier: MIT
#include "dialog/form/PalForm.h"

#include "dialog/form/PalForm_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QTimer>
#include <utility>

#include "dialog/form/AccessibleNames.h"
#include "dialog/form/ContextMenuKey.h"
#include "dialog/form/DialogKeys.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/FocusChain.h"
#include "dialog/form/WidgetLayoutControls.h"
#include "dialog/maker/PaletteMakerPanel.h"
#include "dialog/palettes/ChoiceNames.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/PaletteFileExchange.h"
#include "dialog/palettes/PaletteMenu.h"
#include "dialog/palettes/PaletteSearch.h"
#include "dialog/toolz/ToolArea.h"
#include "dialog/undo/UndoHistory.h"

namespace tesmo {

TPaletteFormPrivate::TPaletteFormPrivate(TPaletteForm& form)
    : q(form), choiceNames_(std::make_unique<TChoiceNames>(*this)) {}

TPaletteFormPrivate::~TPaletteFormPrivate() = default;

TPaletteForm::TPaletteForm(QWidget* parent)
    : QDialog(parent), d(std::make_unique<TPaletteFormPrivate>(*this)) {
  BmpList = new TFolderListModel(this);
  BmpList->setObjectName(QStringLiteral("BmpList"));
  BmpList->OnInsert = [this](TFolderItem& item) { BmpListInsert(item); };
  BmpList->OnDeletion = [this](TFolderItem& item) { BmpListDeletion(item); };
  BmpList->OnChanging = [this](TFolderItem& item, const QString& caption) {
    return BmpListChanging(item, caption);
  };
  BmpList->OnChange = [this](TFolderItem& item) { BmpListChange(item); };
  d->BmpListSelection = new QItemSelectionModel(BmpList, this);
  // One event per item, the deselection of the old folder before the selection of the new
  // one: the old folder must be stored before the palette list is refilled.
  connect(d->BmpListSelection, &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const auto& index : deselected.indexes())
              if (TFolderItem* item = BmpList->Item(index.row())) BmpListSelectItem(*item, false);
            for (const auto& index : selected.indexes())
              if (TFolderItem* item = BmpList->Item(index.row())) BmpListSelectItem(*item, true);
          });

  PalList = new TPaletteListModel(&PalImages, this);
  PalList->setObjectName(QStringLiteral("PalList"));
  PalList->OnInsert = [this](TPaletteItem& item, int index) { PalListInsert(item, index); };
  PalList->OnDeletion = [this](TPaletteItem& item) { PalListDeletion(item); };
  PalList->OnChange = [this](TPaletteItem& item, int index) { PalListChange(item, index); };
  // A thumbnail waiting to be drawn is drawn from its item's words, wherever they are by then.
  PalImages.SetSource([this](int image) {
    const TPaletteItem* item = PalList->ItemOfImage(image);
    return item != nullptr ? std::span<const std::uint32_t>(item->Data)
                           : std::span<const std::uint32_t>();
  });
  d->thumbTimer_ = new QTimer(this);
  d->thumbTimer_->setInterval(0);
  connect(d->thumbTimer_, &QTimer::timeout, this, [this] { d->DrawWaitingThumbs(); });
  d->PalListSelection = new QItemSelectionModel(PalList, this);
  connect(d->PalListSelection, &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            auto rows = [](const QItemSelection& s) {
              std::vector<int> r;
              for (const auto& index : s.indexes()) r.push_back(index.row());
              std::sort(r.begin(), r.end());
              return r;
            };
            for (int row : rows(deselected)) PalListSelectItem(row, false);
            for (int row : rows(selected)) PalListSelectItem(row, true);
          });

  // Larger fonts make the whole design larger, so that no caption loses its room.
  d->designScale_ = TDesignScale(DesignScale(QApplication::font()));
  d->ui.setupUi(this, d->designScale_);
  d->ConnectActions();
  d->ConnectCommands();
  d->ConnectExport();
  d->ConnectClipboard();
  d->ConnectTransforms();
  d->ConnectInteractive();
  d->ConnectControls();
  d->ConnectMenus();
  d->ConnectExportMenus();
  d->ConnectDirectEdit();
  d->ConnectBands();
  d->CreateLayout();
  d->WatchListPaints();
  d->search_ = new TPaletteSearch(*d);
  d->paletteMenu_ = new TPaletteMenu(*d);
  d->history_ = new TUndoHistory(*d);
  PalList->OnNameEdited = [this](int row, const QString& before) {
    if (auto step = d->history_->RowsBefore(tr("Rename palette"), FOpenFolder, {row}, true)) {
      step->SetNameBefore(0, before);
      d->history_->Push(std::move(step));
    }
    if (FChoiceFolder == FOpenFolder && FChoiceIndex == row) d->ShowChoiceTitle();
  };
  d->keys_ = new TDialogKeys(*d, *d->paletteMenu_, *d->search_);  // owned as a child of the form
  d->fileExchange_ = new TPaletteFileExchange(*d);
  d->maker_ = new TPaletteMakerPanel(*d);
  // The maker's texts, in the language of the translators installed now, count too.
  d->FitLayoutToTexts();
  BmpList->OnRenamed = [this](TFolderItem& item, const QString& before) {
    d->history_->Push(d->history_->Begin<TFolderRenameStep>(
        tr("Rename folder"), d->history_->Handle(&item), before, item.Caption));
  };
  PalList->FolderCaption = [this] {
    return FOpenFolder != nullptr ? FOpenFolder->Caption : QString();
  };
  // Last, once every control is there.
  d->focusChain_ = new TFocusChain(*d);
  d->accessibleNames_ = new TAccessibleNames(*d);
  d->contextMenuKey_ = new TContextMenuKey(*d);
}

TPaletteForm::~TPaletteForm() {
  // Focus moves while the widgets go; the bands panel must not hear of it any more.
  disconnect(d->focusConnection_);
  // The form goes with its component: store, save when asked to, and let go of the folders.
  RunReportingErrors([this] { Shutdown(); });
  BmpList->OnDeletion = nullptr;
  PalList->OnDeletion = nullptr;
  PalList->OnChange = nullptr;
  // What watches the form and its controls goes while the form is whole: ~QDialog hides the
  // form and ~QWidget deletes the controls, and a watcher still there would hear of both
  // through a form that is only a QDialog by then, and through controls already freed.
  delete std::exchange(d->keys_, nullptr);  // uses the search field and the palette menu
  delete std::exchange(d->paletteMenu_, nullptr);
  delete std::exchange(d->fileExchange_, nullptr);
  delete std::exchange(d->search_, nullptr);
  delete std::exchange(d->focusChain_, nullptr);
  delete std::exchange(d->accessibleNames_, nullptr);
  delete std::exchange(d->contextMenuKey_, nullptr);
  delete std::exchange(d->listPaintWatch_, nullptr);
}

TChoiceOptions* TPaletteForm::ChoiceOptions() const {
  return d->ChoiceOptions();
}

TChoiceNames& TPaletteForm::ChoiceNames() const {
  return d->ChoiceNames();
}

TNoFlickerListView* TPaletteForm::PaletteListView() const {
  return d->ui.PalListView;
}

QWidget* TPaletteForm::ToolArea() const {
  return d->ui.ToolzReBar;
}

void TPaletteFormPrivate::PostMessage(int message) {
  QCoreApplication::postEvent(&q, new QEvent(static_cast<QEvent::Type>(message)));
}

bool TPaletteForm::event(QEvent* e) {
  switch (static_cast<int>(e->type())) {
    case MSG_SORTPALETTES:
      RunReportingErrors([this] { d->HandleSortPalettes(); });
      return true;
    case MSG_REFRESHTHUMBS:
      RunReportingErrors([this] { d->HandleRefreshThumbs(); });
      return true;
    case MSG_VALIDATECHOICE:
      RunReportingErrors([this] { d->HandleValidateChoice(); });
      return true;
    case QEvent::PaletteChange:
      // Another colour scheme: the pictures the form paints itself take its colours.
      if (FChoiceFolder != nullptr) d->ui.ValidateSelAction->Execute(d->ui.ValidateSelAction);
      return QDialog::event(e);
    default:
      return QDialog::event(e);
  }
}

void TPaletteForm::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LanguageChange) RunReportingErrors([this] { d->Retranslate(); });
  QDialog::changeEvent(e);
}

void TPaletteFormPrivate::Retranslate() {
  ui.retranslateUi(&q);
  if (history_ != nullptr) history_->Retranslate();
  // After every hint is set anew: the keys go back into them.
  if (keys_ != nullptr) keys_->ShowKeysInHints();
  // The dialog's own tool panel shown now takes its caption in the new language.
  if (toolPanelCaption_ != nullptr && ownToolPanel_ != nullptr && !ownToolPanel_->isHidden())
    ShowOwnToolPanel(ownToolPanel_, toolPanelCaption_);
  // The caption of the active palette's box.
  ui.ValidateSelAction->Execute(ui.ValidateSelAction);
  // The controls get the change after the form: what is made of their texts (the direct edit
  // hint, the names a reader says) follows once they all have theirs.
  QTimer::singleShot(0, &q, [this] {
    RunReportingErrors([this] {
      ShowPaintHint();
      if (accessibleNames_ != nullptr) accessibleNames_->Retranslate();
      // Longer or shorter words: the boxes take the width their texts need.
      FitLayoutToTexts();
    });
  });
}

int TPaletteForm::exec() {
  RunReportingErrors([this] { FormActivate(); });
  d->inModalRun_ = true;
  const int result = QDialog::exec();
  d->inModalRun_ = false;
  return result;
}

void TPaletteForm::done(int result) {
  // The end of a dialog run; a stray close of the hidden form is no run's end.
  if (d->inModalRun_) {
    d->inModalRun_ = false;
    RunReportingErrors([this, result] { FormDeactivate(result); });
  }
  QDialog::done(result);
}

void TPaletteForm::SetModalResult(int result) {
  done(result);
}

}  // namespace tesmo
