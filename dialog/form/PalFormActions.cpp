// SPDX-License-Identifier: MIT
// The form's actions: their update rules, and the commands of the folder menu, the
// confirm and exit buttons and the channel options; and the wiring of the controls and
// menus setupUi built to the form's handlers.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "dialog/folders/FolderListView.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/FocusChain.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/toolz/PerceptionPanel.h"
#include "dialog/undo/UndoHistory.h"

namespace tesmo {

void TPaletteForm::ConnectActions() {
  d->ui.InitAction->OnExecute = [this](TAction&, QObject*) { Init(); };
  d->ui.ReloadAction->OnExecute = [this](TAction&, QObject*) { ReloadExecute(); };
  d->ui.SaveAllAction->OnExecute = [this](TAction&, QObject*) { SaveAll(); };
  d->ui.ShutdownAction->OnExecute = [this](TAction&, QObject*) { Shutdown(); };
  d->ui.SortFoldersAction->OnExecute = [this](TAction&, QObject*) { SortFolders(); };
  d->ui.ValidateSelAction->OnExecute = [this](TAction&, QObject*) { ValidateSel(); };

  d->ui.SelDone->OnUpdate = [this](TAction& a, QObject* s) { SelDoneUpdate(a, s); };
  d->ui.SelDone->OnExecute = [this](TAction&, QObject* s) { SelDoneExecute(s); };

  d->ui.LargeIconsAction->OnExecute = [this](TAction&, QObject*) {
    d->ui.mnuLargeIcons->setChecked(!d->ui.mnuLargeIcons->isChecked());
    d->ui.BmpListView->SetLargeIcons(d->ui.mnuLargeIcons->isChecked());
    // Large icons take more room: the open folder may have left the view.
    if (FOpenFolder != nullptr)
      d->ui.BmpListView->scrollTo(BmpList->index(BmpList->IndexOf(FOpenFolder)));
  };
  d->ui.DoNewFolder->OnExecute = [this](TAction&, QObject*) {
    const int folders = BmpList->Count();
    TViewState before = TViewState::Capture(*d, *d->history_);
    const int index = AddFolder(QStringLiteral("New Folder"));
    TFolderItem* item = BmpList->Item(index);
    if (item == nullptr) return;
    // The new folder is opened, and its name is ready to be typed over.
    SelectFolder(item);
    if (BmpList->Count() > folders) {
      auto step =
          std::make_unique<TNewFolderStep>(QStringLiteral("New folder"), d->history_->Handle(item));
      step->before = std::move(before);
      d->history_->Push(std::move(step));
    }
    const QModelIndex at = BmpList->index(BmpList->IndexOf(item));
    d->ui.BmpListView->scrollTo(at);
    d->ui.BmpListView->setFocus();
    d->ui.BmpListView->StartEdit(at);
  };
  d->ui.DoEditFolderName->OnExecute = [this](TAction&, QObject*) {
    TFolderItem* item = FindFolder(FMenuFolderName);
    if (item == nullptr || FMenuFolderName.isEmpty()) return;
    d->ui.BmpListView->setFocus();
    d->ui.BmpListView->StartEdit(BmpList->index(BmpList->IndexOf(item)));
  };
  d->ui.DoClearFolder->OnExecute = [this](TAction&, QObject*) {
    if (!FMenuFolderName.isEmpty()) ClearFolder(FolderIndexByName(FMenuFolderName));
  };
  d->ui.DoDeleteFolder->OnExecute = [this](TAction&, QObject*) {
    if (!FMenuFolderName.isEmpty()) ToggleFolderDeleted(FolderIndexByName(FMenuFolderName));
  };
  d->ui.ChOptAction->OnExecute = [this](TAction&, QObject*) { ChOptActionExecute(); };
  d->ui._DoStdUpdate->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };

  d->ui.SwapEdit->OnExecute = [this](TAction&, QObject*) { SwapEditExecute(); };
  d->ui.ActivateEdit->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  d->ui.ActivateEdit->OnExecute = [this](TAction&, QObject*) {
    // The tool comes ready to paint, in "Points" until the user picks "Lines".
    if (PaintModeIndex() < 0) d->ui.Panel2Ui.RadioGroup1Points->setChecked(true);
    AddToolPanel(d->ui.Panel2, QStringLiteral("Palette edit tool"));
  };
  d->ui.ActivateBands->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  d->ui.ActivateBands->OnExecute = [this](TAction&, QObject*) {
    AddToolPanel(d->ui.Panel3, QStringLiteral("Bands tool"));
  };
  d->ui.ActivatePerception->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  d->ui.ActivatePerception->OnExecute = [this](TAction&, QObject*) {
    AddToolPanel(d->ui.PerceptionPanel, QStringLiteral("Perception"));
  };
}

bool TPaletteForm::SaveOnExit() const {
  return d->ui.mnuSaveAllChk->isChecked();
}
void TPaletteForm::SetSaveOnExit(bool on) {
  d->ui.mnuSaveAllChk->setChecked(on);
}

void TPaletteForm::_DoStdUpdateUpdate(TAction& action, QObject* /*sender*/) {
  const bool enabled = FOpenFolder != nullptr && d->PalListSelection->hasSelection();
  action.SetEnabled(enabled);
  // The buttons whose work is done by their own mouse handling follow this rule.
  if (&action == d->ui._DoStdUpdate)
    for (QToolButton* button : d->mouseButtons_) button->setEnabled(enabled);
}

void TPaletteForm::SelDoneUpdate(TAction& action, QObject* /*sender*/) {
  const bool valid = ChoiceIsValid();
  action.SetEnabled(valid);
  d->ui.Ench1GroupBox->setEnabled(valid);
}

void TPaletteForm::SelDoneExecute(QObject* sender) {
  d->ui.SelDone->Update(sender);
  if (sender == d->ui.ToolButton1)
    SetModalResult(mrCancel);
  else if (d->ui.SelDone->Enabled())
    SetModalResult(mrOk);
}

void TPaletteForm::ChOptActionExecute() {
  for (int i = 0; i < 3; ++i)
    d->ui.ColorFilterList2->item(i)->setSelected(d->ui.ColorFilterList1->item(i)->isSelected());
  std::uint32_t mask = 0;
  if (d->ui.ColorEditList->item(0)->isSelected()) mask |= 0xFF0000u;
  if (d->ui.ColorEditList->item(1)->isSelected()) mask |= 0x00FF00u;
  if (d->ui.ColorEditList->item(2)->isSelected()) mask |= 0x0000FFu;
  FChannelMask = mask;
  d->ui.ValidateSelAction->Execute(d->ui.ChOptAction);
}

void TPaletteForm::BmpListMouseDown(const QPoint& pos) {
  const QModelIndex index = d->ui.BmpListView->indexAt(pos);
  TFolderItem* item = index.isValid() ? BmpList->Item(index.row()) : nullptr;
  d->ui.mnuDeleteFolder->setText(QStringLiteral("Delete Folder"));
  d->ui.mnuDeleteFolder->setEnabled(item != nullptr);
  d->ui.mnuRenameFolder->setEnabled(item != nullptr);
  d->ui.mnuDoClearFolder->setEnabled(item != nullptr);
  if (item != nullptr) {
    if (item->Cut) d->ui.mnuDeleteFolder->setText(QStringLiteral("Undelete Folder"));
    FMenuFolderName = item->Caption;
  } else {
    FMenuFolderName.clear();
  }
  d->ui.FoldersMenu->popup(d->ui.BmpListView->viewport()->mapToGlobal(pos));
}

void TPaletteForm::AddToolPanel(QWidget* panel, const QString& caption) {
  if (panel == nullptr) return;
  for (QObject* child : d->ui.ToolzOptBar->children())
    if (child->isWidgetType()) static_cast<QWidget*>(child)->hide();
  panel->setParent(d->ui.ToolzOptBar);
  panel->move(d->ui.TagLabel3->x(), d->ui.TagLabel3->y());
  const int room = d->ui.ToolzOptBar->width() - 2 * d->ui.TagLabel3->x();
  if (room < panel->width()) panel->resize(room, panel->height());
  if (d->ui.TagLabel4->y() < panel->height()) panel->resize(panel->width(), d->ui.TagLabel4->y());
  panel->show();
  d->ui.ToolzOptBar->setTitle(caption);
  d->ui.ToolzOptBar->setAccessibleName(caption);
  if (d->focusChain_ != nullptr) d->focusChain_->Rebuild();
}

}  // namespace tesmo

namespace tesmo {

void TPaletteForm::ConnectControls() {
  connect(d->ui.BmpListView, &TFolderListView::rightButtonPressed, this,
          [this](const QPoint& pos) { BmpListMouseDown(pos); });
  connect(d->ui.PalListView, &TNoFlickerListView::listDoubleClicked, this,
          [this] { SelDoneExecute(d->ui.PalListView); });
  connect(d->ui.Image1, &TPictureBox::doubleClicked, this,
          [this] { SelDoneExecute(d->ui.Image1); });
  for (TPictureBox* picture : {d->ui.Image1, d->ui.Image2}) {
    connect(picture, &TPictureBox::pictureRatioChanged, this, [this] {
      // Shown on a screen of another density: the strip and the graph are drawn anew for it.
      if (d->ui.Image1->Picture.Empty()) return;
      d->ui.Image1->FitPicture();
      d->ui.Image2->FitPicture();
      ValidateSel();
    });
    connect(picture, &TPictureBox::resized, this, [this, picture] {
      // A wider window widens the strip and the graph: they are drawn anew at once, so no
      // frame of the window's animation shows them half drawn.
      if (picture->Picture.Empty() ||
          picture->Picture.Width() == int(std::ceil(picture->width() * picture->PictureRatio())))
        return;
      d->ui.Image1->FitPicture();
      d->ui.Image2->FitPicture();
      ShowChoice(ChoiceIsValid() ? ChoicePalette() : std::span<std::uint32_t>());
    });
  }
  connect(d->ui.ChoiceOptionsBar, &TChoiceOptions::changed, this, [this] { ValidateSel(); });
  // The four arrows and the two drag buttons work through their own mouse handling while held.
  for (QToolButton* button :
       {d->ui.ArrowDownToolButton, d->ui.ArrowUpToolButton, d->ui.ShiftLeftToolButton,
        d->ui.ShiftRightToolButton, d->ui.SpeedButton1, d->ui.SpeedButton2})
    AddMouseButton(button);
  connect(d->ui.ToolButton1, &QToolButton::clicked, this,
          [this] { SelDoneExecute(d->ui.ToolButton1); });
  for (QListWidget* list : {d->ui.ColorFilterList1, d->ui.ColorEditList})
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this] { d->ui.ChOptAction->Execute(); });
  connect(d->ui.SolidCheckBox, &QCheckBox::clicked, this, [this] { d->ui.ChOptAction->Execute(); });
  connect(d->ui.TransformerTimer, &QTimer::timeout, this,
          [this] { RunReportingErrors([this] { TransformerTimerTimer(); }); });
}

void TPaletteForm::ConnectMenuItem(QAction* item, TAction* action) {
  item->setEnabled(action->Enabled());
  connect(item, &QAction::triggered, this, [action, item] { action->Execute(item); });
  connect(action->Q(), &QAction::changed, item,
          [action, item] { item->setEnabled(action->Enabled()); });
}

void TPaletteForm::ConnectMenus() {
  connect(d->ui.Newfolder1, &QAction::triggered, this,
          [this] { d->ui.DoNewFolder->Execute(d->ui.Newfolder1); });
  connect(d->ui.mnuRenameFolder, &QAction::triggered, this,
          [this] { d->ui.DoEditFolderName->Execute(d->ui.mnuRenameFolder); });
  connect(d->ui.mnuDoClearFolder, &QAction::triggered, this,
          [this] { d->ui.DoClearFolder->Execute(d->ui.mnuDoClearFolder); });
  connect(d->ui.mnuDeleteFolder, &QAction::triggered, this,
          [this] { d->ui.DoDeleteFolder->Execute(d->ui.mnuDeleteFolder); });
  // The check mark is flipped by the action itself, not by the menu.
  connect(d->ui.mnuLargeIcons, &QAction::triggered, this, [this] {
    d->ui.mnuLargeIcons->setChecked(!d->ui.mnuLargeIcons->isChecked());
    d->ui.LargeIconsAction->Execute(d->ui.mnuLargeIcons);
  });

  connect(d->ui.N2, &QAction::triggered, this, [this] { d->ui.SaveAllAction->Execute(d->ui.N2); });
  connect(d->ui.N4, &QAction::triggered, this, [this] { d->ui.ReloadAction->Execute(d->ui.N4); });
  connect(d->ui.ToolButton12, &QToolButton::clicked, this,
          [this] { d->ui.SaveAllAction->Execute(d->ui.ToolButton12); });

  connect(d->ui.Ok1, &QAction::triggered, this, [this] { d->ui.SelDone->Execute(d->ui.Ok1); });
  connect(d->ui.Stop1, &QAction::triggered, this, [this] { d->ui.ToolButton1->click(); });

  ConnectMenuItem(d->ui.Copy1, d->ui.DoCopy);
  ConnectMenuItem(d->ui.N1, d->ui.DoCopyFine);
  ConnectMenuItem(d->ui.AddPaste1, d->ui.DoPaste);
  ConnectMenuItem(d->ui.AddPasteAll1, d->ui.DoPasteOver);
  ConnectMenuItem(d->ui.PasteAllLines1, d->ui.DoFullPaste);
  ConnectMenuItem(d->ui.Ndsc1, d->ui.DoCut);
  ConnectMenuItem(d->ui.Cur1, d->ui.DoDelete);
}

}  // namespace tesmo
