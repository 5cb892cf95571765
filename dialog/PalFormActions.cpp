// The form's actions: their update rules, and the commands of the folder menu, the
// confirm and exit buttons and the channel options.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "dialog/FocusChain.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/PerceptionPanel.h"
#include "dialog/UndoHistory.h"

namespace tesmo {

// Builds the form's list of named actions and holds the handlers that answer them. Each handler
// captures the form and looks up its widgets only when it runs, so those need to exist by the
// first execution or update rather than at creation. Folder commands act on the name that
// BmpListMouseDown stored when the menu opened, and the tool actions swap a panel into the options
// bar through AddToolPanel. Changes to the channel options end in ValidateSel, which posts a
// message, so the preview is redrawn later by HandleValidateChoice.
void TPaletteForm::CreateActions() {
  ActionList1 = new TActionList(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));

  InitAction = ActionList1->Add(QStringLiteral("Init"));
  InitAction->OnExecute = [this](TAction&, QObject*) { Init(); };
  ReloadAction = ActionList1->Add(QStringLiteral("Reload"));
  ReloadAction->OnExecute = [this](TAction&, QObject*) { ReloadExecute(); };
  SaveAllAction =
      ActionList1->Add(QStringLiteral("SaveAll"), {}, QStringLiteral("Save all folders"));
  SaveAllAction->OnExecute = [this](TAction&, QObject*) { SaveAll(); };
  ShutdownAction = ActionList1->Add(QStringLiteral("Shutdown"));
  ShutdownAction->OnExecute = [this](TAction&, QObject*) { Shutdown(); };
  SortFoldersAction = ActionList1->Add(QStringLiteral("SortFolders"));
  SortFoldersAction->OnExecute = [this](TAction&, QObject*) { SortFolders(); };
  ValidateSelAction = ActionList1->Add(QStringLiteral("ValidateSel"));
  ValidateSelAction->OnExecute = [this](TAction&, QObject*) { ValidateSel(); };

  SelDone =
      ActionList1->Add(QStringLiteral("SelDone"), {}, QStringLiteral("Selects active palette"));
  SelDone->OnUpdate = [this](TAction& a, QObject* s) { SelDoneUpdate(a, s); };
  SelDone->OnExecute = [this](TAction&, QObject* s) { SelDoneExecute(s); };

  LargeIconsAction = ActionList1->Add(QStringLiteral("LargeIconsAction"));
  LargeIconsAction->OnExecute = [this](TAction&, QObject*) {
    // The handler flips the check mark itself and then reads it back, so menu and view cannot
    // disagree.
    mnuLargeIcons->setChecked(!mnuLargeIcons->isChecked());
    BmpListView->SetLargeIcons(mnuLargeIcons->isChecked());
    // Large icons take more room: the open folder may have left the view.
    if (FOpenFolder != nullptr)
      BmpListView->scrollTo(BmpList->index(BmpList->IndexOf(FOpenFolder)));
  };
  DoNewFolder = ActionList1->Add(QStringLiteral("DoNewFolder"));
  DoNewFolder->OnExecute = [this](TAction&, QObject*) {
    const int folders = BmpList->Count();
    // Captured before AddFolder and SelectFolder change anything, since the undo step must hold
    // the view as it was before the command.
    TViewState before = TViewState::Capture(*this, *history_);
    const int index = AddFolder(QStringLiteral("New Folder"));
    TFolderItem* item = BmpList->Item(index);
    if (item == nullptr) return;
    // The new folder is opened, and its name is ready to be typed over.
    SelectFolder(item);
    // A step is recorded only if the list really grew, for example from 4 folders to 5; otherwise
    // there would be nothing to undo.
    if (BmpList->Count() > folders) {
      auto step =
          std::make_unique<TNewFolderStep>(QStringLiteral("New folder"), history_->Handle(item));
      step->before = std::move(before);
      history_->Push(std::move(step));
    }
    // The row is looked up from the item again instead of reusing the index from before the folder
    // was opened.
    const QModelIndex at = BmpList->index(BmpList->IndexOf(item));
    BmpListView->scrollTo(at);
    BmpListView->setFocus();
    BmpListView->StartEdit(at);
  };
  DoEditFolderName = ActionList1->Add(QStringLiteral("DoEditFolderName"));
  DoEditFolderName->OnExecute = [this](TAction&, QObject*) {
    TFolderItem* item = FindFolder(FMenuFolderName);
    // An empty name means the menu was opened away from any folder, so there is nothing to rename.
    if (item == nullptr || FMenuFolderName.isEmpty()) return;
    BmpListView->setFocus();
    BmpListView->StartEdit(BmpList->index(BmpList->IndexOf(item)));
  };
  DoClearFolder = ActionList1->Add(QStringLiteral("DoClearFolder"));
  DoClearFolder->OnExecute = [this](TAction&, QObject*) {
    if (!FMenuFolderName.isEmpty()) ClearFolder(FolderIndexByName(FMenuFolderName));
  };
  DoDeleteFolder = ActionList1->Add(QStringLiteral("DoDeleteFolder"));
  DoDeleteFolder->OnExecute = [this](TAction&, QObject*) {
    // One command both deletes and restores; BmpListMouseDown words the menu entry to match the
    // folder's current state.
    if (!FMenuFolderName.isEmpty()) ToggleFolderDeleted(FolderIndexByName(FMenuFolderName));
  };
  ChOptAction = ActionList1->Add(QStringLiteral("ChOptAction"));
  ChOptAction->OnExecute = [this](TAction&, QObject*) { ChOptActionExecute(); };
  // Gets an update rule but no command here: it drives the enabled state of the buttons in
  // mouseButtons_.
  _DoStdUpdate =
      ActionList1->Add(QStringLiteral("_DoStdUpdate"), {}, {}, QStringLiteral("Do_Verbs"));
  _DoStdUpdate->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };

  SwapEdit = ActionList1->Add(QStringLiteral("SwapEdit"), {}, QStringLiteral("Enchance window"));
  SwapEdit->Q()->setCheckable(true);
  SwapEdit->OnExecute = [this](TAction&, QObject*) { SwapEditExecute(); };
  ActivateEdit = ActionList1->Add(QStringLiteral("ActivateEdit"), {}, QStringLiteral("Direct edit"),
                                  QStringLiteral("Toolz"));
  ActivateEdit->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  ActivateEdit->OnExecute = [this](TAction&, QObject*) {
    // The tool comes ready to paint, in "Points" until the user picks "Lines".
    if (PaintModeIndex() < 0)
      if (auto* points = Panel2->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Points")))
        points->setChecked(true);
    AddToolPanel(Panel2, QStringLiteral("Palette edit tool"));
  };
  ActivateBands = ActionList1->Add(QStringLiteral("ActivateBands"), {},
                                   QStringLiteral("Bands effect"), QStringLiteral("Toolz"));
  ActivateBands->OnUpdate = [this](TAction& a, QObject* s) { _DoStdUpdateUpdate(a, s); };
  ActivateBands->OnExecute = [this](TAction&, QObject*) {
    AddToolPanel(Panel3, QStringLiteral("Bands tool"));
  };
  ActivatePerception = ActionList1->Add(QStringLiteral("ActivatePerception"), {},
                                        QStringLiteral("Perception"), QStringLiteral("Toolz"));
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
