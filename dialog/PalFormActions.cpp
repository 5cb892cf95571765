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

#include "dialog/ChoiceOptions.h"
#include "dialog/ErrorReport.h"
#include "dialog/FocusChain.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/PictureBox.h"
#include "dialog/UndoHistory.h"

namespace tesmo {

void TPaletteForm::ConnectActions() {
  InitAction->OnExecute = [this](TAction&, QObject*) { Init(); };
  ReloadAction->OnExecute = [this](TAction&, QObject*) { ReloadExecute(); };
  SaveAllAction->OnExecute = [this](TAction&, QObject*) { SaveAll(); };
  ShutdownAction->OnExecute = [this](TAction&, QObject*) { Shutdown(); };
  SortFoldersAction->OnExecute = [this](TAction&, QObject*) { SortFolders(); };
  ValidateSelAction->OnExecute = [this](TAction&, QObject*) { ValidateSel(); };

  SelDone->OnUpdate = [this](TAction& a, QObject* s) { SelDoneUpdate(a, s); };
  SelDone->OnExecute = [this](TAction&, QObject* s) { SelDoneExecute(s); };

  LargeIconsAction->OnExecute = [this](TAction&, QObject*) {
    mnuLargeIcons->setChecked(!mnuLargeIcons->isChecked());
    BmpListView->SetLargeIcons(mnuLargeIcons->isChecked());
    // Large icons take more room: the open folder may have left the view.
    if (FOpenFolder != nullptr)
      BmpListView->scrollTo(BmpList->index(BmpList->IndexOf(FOpenFolder)));
  };
  DoNewFolder->OnExecute = [this](TAction&, QObject*) {
    const int folders = BmpList->Count();
    TViewState before = TViewState::Capture(*this, *history_);
    const int index = AddFolder(QStringLiteral("New Folder"));
    TFolderItem* item = BmpList->Item(index);
    if (item == nullptr) return;
    // The new folder is opened, and its name is ready to be typed over.
    SelectFolder(item);
    if (BmpList->Count() > folders) {
      auto step =
          std::make_unique<TNewFolderStep>(QStringLiteral("New folder"), history_->Handle(item));
      step->before = std::move(before);
      history_->Push(std::move(step));
    }
    const QModelIndex at = BmpList->index(BmpList->IndexOf(item));
    BmpListView->scrollTo(at);
    BmpListView->setFocus();
    BmpListView->StartEdit(at);
  };
  DoEditFolderName->OnExecute = [this](TAction&, QObject*) {
    TFolderItem* item = FindFolder(FMenuFolderName);
    if (item == nullptr || FMenuFolderName.isEmpty()) return;
    BmpListView->setFocus();
    BmpListView->StartEdit(BmpList->index(BmpList->IndexOf(item)));
  };
  DoClearFolder->OnExecute = [this](TAction&, QObject*) {
    if (!FMenuFolderName.isEmpty()) ClearFolder(FolderIndexByName(FMenuFolderName));
  };
  DoDeleteFolder->OnExecute = [this](TAction&, QObject*) {
    if (!FMenuFolderName.isEmpty()) ToggleFolderDeleted(FolderIndexByName(FMenuFolderName));
  };
  ChOptAction->OnExecute = [this](TAction&, QObject*) { ChOptActionExecute(); };
  _DoStdUpdate->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };

  SwapEdit->OnExecute = [this](TAction&, QObject*) { SwapEditExecute(); };
  ActivateEdit->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  ActivateEdit->OnExecute = [this](TAction&, QObject*) {
    // The tool comes ready to paint, in "Points" until the user picks "Lines".
    if (PaintModeIndex() < 0) Panel2Ui.RadioGroup1Points->setChecked(true);
    AddToolPanel(Panel2, QStringLiteral("Palette edit tool"));
  };
  ActivateBands->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  ActivateBands->OnExecute = [this](TAction&, QObject*) {
    AddToolPanel(Panel3, QStringLiteral("Bands tool"));
  };
  ActivatePerception->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  ActivatePerception->OnExecute = [this](TAction&, QObject*) {
    AddToolPanel(PerceptionPanel, QStringLiteral("Perception"));
  };
}

bool TPaletteForm::SaveOnExit() const {
  return mnuSaveAllChk->isChecked();
}
void TPaletteForm::SetSaveOnExit(bool on) {
  mnuSaveAllChk->setChecked(on);
}

// Needs a selected row in the open folder, unlike SelDoneUpdate, which asks about the choice and
// so also accepts one in a folder that is not open. Several actions share this rule, but only
// _DoStdUpdate passes it on to the mouse buttons.
void TPaletteForm::_DoStdUpdateUpdate(TAction& action, QObject* /*sender*/) {
  const bool enabled = FOpenFolder != nullptr && PalListSelection->hasSelection();
  action.SetEnabled(enabled);
  // The buttons whose work is done by their own mouse handling follow this rule.
  if (&action == _DoStdUpdate)
    for (QToolButton* button : mouseButtons_) button->setEnabled(enabled);
}

void TPaletteForm::SelDoneUpdate(TAction& action, QObject* /*sender*/) {
  const bool valid = ChoiceIsValid();
  action.SetEnabled(valid);
  Ench1GroupBox->setEnabled(valid);
}

// ToolButton1 cancels whether or not the choice is valid; any other sender confirms, and only with
// a valid choice. With an invalid one no result is set.
void TPaletteForm::SelDoneExecute(QObject* sender) {
  // Refreshed first because the enabled state may be stale: after a change of selection it is
  // otherwise updated only once the posted message arrives.
  SelDone->Update(sender);
  if (sender == ToolButton1)
    SetModalResult(mrCancel);
  else if (SelDone->Enabled())
    SetModalResult(mrOk);
}

void TPaletteForm::ChOptActionExecute() {
  // The first list masks the preview strip and the second picks the graph's curves, so copying the
  // selection makes both show the same channels.
  for (int i = 0; i < 3; ++i)
    ColorFilterList2->item(i)->setSelected(ColorFilterList1->item(i)->isSelected());
  // Rows 0, 1 and 2 are red, green and blue: with the first and last selected the mask is
  // 0xFF00FF, and with none it is 0. The bands tool passes it to ApplyBands.
  std::uint32_t mask = 0;
  if (ColorEditList->item(0)->isSelected()) mask |= 0xFF0000u;
  if (ColorEditList->item(1)->isSelected()) mask |= 0x00FF00u;
  if (ColorEditList->item(2)->isSelected()) mask |= 0x0000FFu;
  FChannelMask = mask;
  // Requests made before the message is handled merge into one redraw, as ValidateSel posts only
  // for the first.
  ValidateSelAction->Execute(ChOptAction);
}

void TPaletteForm::BmpListMouseDown(const QPoint& pos) {
  const QModelIndex index = BmpListView->indexAt(pos);
  TFolderItem* item = index.isValid() ? BmpList->Item(index.row()) : nullptr;
  // Reset on every opening, because the last folder clicked may have left "Undelete Folder" here.
  mnuDeleteFolder->setText(QStringLiteral("Delete Folder"));
  mnuDeleteFolder->setEnabled(item != nullptr);
  mnuRenameFolder->setEnabled(item != nullptr);
  mnuDoClearFolder->setEnabled(item != nullptr);
  if (item != nullptr) {
    if (item->Cut) mnuDeleteFolder->setText(QStringLiteral("Undelete Folder"));
    // The name is kept, not the pointer, and the commands look the folder up again when they run.
    FMenuFolderName = item->Caption;
  } else {
    // Without this, a command could act on the folder of an earlier click.
    FMenuFolderName.clear();
  }
  // popup returns at once, so the commands run after this method has ended and rely on the stored
  // name.
  FoldersMenu->popup(BmpListView->viewport()->mapToGlobal(pos));
}

void TPaletteForm::AddToolPanel(QWidget* panel, const QString& caption) {
  if (panel == nullptr) return;
  // Hides the previous tool, and the panel itself if it is already here. Reparenting waits until
  // the loop is over, since it can change the list being walked.
  for (QObject* child : ToolzOptBar->children())
    if (child->isWidgetType()) static_cast<QWidget*>(child)->hide();
  panel->setParent(ToolzOptBar);
  panel->move(TagLabel3->x(), TagLabel3->y());
  // Leaves the same margin on both sides: with a bar 200 wide and the label at x 8, room is 184,
  // so a panel of 220 shrinks to 184 while one of 150 keeps its width.
  const int room = ToolzOptBar->width() - 2 * TagLabel3->x();
  if (room < panel->width()) panel->resize(room, panel->height());
  if (TagLabel4->y() < panel->height()) panel->resize(panel->width(), TagLabel4->y());
  // Needed even for a panel that was visible before, as the loop above or the change of parent has
  // hidden it.
  panel->show();
  ToolzOptBar->setTitle(caption);
  ToolzOptBar->setAccessibleName(caption);
  // Comes last, once it is settled which controls are visible.
  if (focusChain_ != nullptr) focusChain_->Rebuild();
}

}  // namespace tesmo

namespace tesmo {

void TPaletteForm::ConnectControls() {
  connect(BmpListView, &TFolderListView::rightButtonPressed, this,
          [this](const QPoint& pos) { BmpListMouseDown(pos); });
  connect(PalListView, &TNoFlickerListView::listDoubleClicked, this,
          [this] { SelDoneExecute(PalListView); });
  connect(Image1, &TPictureBox::doubleClicked, this, [this] { SelDoneExecute(Image1); });
  for (TPictureBox* picture : {Image1, Image2}) {
    connect(picture, &TPictureBox::pictureRatioChanged, this, [this] {
      // Shown on a screen of another density: the strip and the graph are drawn anew for it.
      if (Image1->Picture.Empty()) return;
      Image1->FitPicture();
      Image2->FitPicture();
      ValidateSel();
    });
    connect(picture, &TPictureBox::resized, this, [this, picture] {
      // A wider window widens the strip and the graph: they are drawn anew at once, so no
      // frame of the window's animation shows them half drawn.
      if (picture->Picture.Empty() ||
          picture->Picture.Width() == int(std::ceil(picture->width() * picture->PictureRatio())))
        return;
      Image1->FitPicture();
      Image2->FitPicture();
      ShowChoice(ChoiceIsValid() ? ChoicePalette() : std::span<std::uint32_t>());
    });
  }
  connect(ChoiceOptionsBar, &TChoiceOptions::changed, this, [this] { ValidateSel(); });
  // The four arrows and the two drag buttons work through their own mouse handling while held.
  for (QToolButton* button : {ArrowDownToolButton, ArrowUpToolButton, ShiftLeftToolButton,
                              ShiftRightToolButton, SpeedButton1, SpeedButton2})
    AddMouseButton(button);
  connect(ToolButton1, &QToolButton::clicked, this, [this] { SelDoneExecute(ToolButton1); });
  for (QListWidget* list : {ColorFilterList1, ColorEditList})
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { ChOptAction->Execute(); });
  connect(SolidCheckBox, &QCheckBox::clicked, this, [this] { ChOptAction->Execute(); });
  connect(TransformerTimer, &QTimer::timeout, this,
          [this] { RunReportingErrors([this] { TransformerTimerTimer(); }); });
}

void TPaletteForm::ConnectMenuItem(QAction* item, TAction* action) {
  item->setEnabled(action->Enabled());
  connect(item, &QAction::triggered, this, [action, item] { action->Execute(item); });
  connect(action->Q(), &QAction::changed, item,
          [action, item] { item->setEnabled(action->Enabled()); });
}

void TPaletteForm::ConnectMenus() {
  connect(Newfolder1, &QAction::triggered, this, [this] { DoNewFolder->Execute(Newfolder1); });
  connect(mnuRenameFolder, &QAction::triggered, this,
          [this] { DoEditFolderName->Execute(mnuRenameFolder); });
  connect(mnuDoClearFolder, &QAction::triggered, this,
          [this] { DoClearFolder->Execute(mnuDoClearFolder); });
  connect(mnuDeleteFolder, &QAction::triggered, this,
          [this] { DoDeleteFolder->Execute(mnuDeleteFolder); });
  // The check mark is flipped by the action itself, not by the menu.
  connect(mnuLargeIcons, &QAction::triggered, this, [this] {
    mnuLargeIcons->setChecked(!mnuLargeIcons->isChecked());
    LargeIconsAction->Execute(mnuLargeIcons);
  });

  connect(N2, &QAction::triggered, this, [this] { SaveAllAction->Execute(N2); });
  connect(N4, &QAction::triggered, this, [this] { ReloadAction->Execute(N4); });
  connect(ToolButton12, &QToolButton::clicked, this,
          [this] { SaveAllAction->Execute(ToolButton12); });

  connect(Ok1, &QAction::triggered, this, [this] { SelDone->Execute(Ok1); });
  connect(Stop1, &QAction::triggered, this, [this] { ToolButton1->click(); });

  ConnectMenuItem(Copy1, DoCopy);
  ConnectMenuItem(N1, DoCopyFine);
  ConnectMenuItem(AddPaste1, DoPaste);
  ConnectMenuItem(AddPasteAll1, DoPasteOver);
  ConnectMenuItem(PasteAllLines1, DoFullPaste);
  ConnectMenuItem(Ndsc1, DoCut);
  ConnectMenuItem(Cur1, DoDelete);
}

}  // namespace tesmo
