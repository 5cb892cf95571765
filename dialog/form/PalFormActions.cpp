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
#include "dialog/maker/PaletteMakerPanel.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/toolz/PerceptionPanel.h"
#include "dialog/undo/UndoHistory.h"

namespace tesmo {

void TPaletteFormPrivate::ConnectActions() {
  ui.InitAction->OnExecute = [this](TAction&, QObject*) { q.Init(); };
  ui.ReloadAction->OnExecute = [this](TAction&, QObject*) { q.ReloadExecute(); };
  ui.SaveAllAction->OnExecute = [this](TAction&, QObject*) { q.SaveAll(); };
  ui.ShutdownAction->OnExecute = [this](TAction&, QObject*) { q.Shutdown(); };
  ui.SortFoldersAction->OnExecute = [this](TAction&, QObject*) { q.SortFolders(); };
  ui.ValidateSelAction->OnExecute = [this](TAction&, QObject*) { q.ValidateSel(); };

  ui.SelDone->OnUpdate = [this](TAction& a, QObject* s) { q.SelDoneUpdate(a, s); };
  ui.SelDone->OnExecute = [this](TAction&, QObject* s) { q.SelDoneExecute(s); };

  ui.LargeIconsAction->OnExecute = [this](TAction&, QObject*) {
    ui.mnuLargeIcons->setChecked(!ui.mnuLargeIcons->isChecked());
    ui.BmpListView->SetLargeIcons(ui.mnuLargeIcons->isChecked());
    // Large icons take more room: the open folder may have left the view.
    if (q.FOpenFolder != nullptr)
      ui.BmpListView->scrollTo(q.BmpList->index(q.BmpList->IndexOf(q.FOpenFolder)));
  };
  ui.DoNewFolder->OnExecute = [this](TAction&, QObject*) {
    const int folders = q.BmpList->Count();
    TViewState before = TViewState::Capture(*this, *history_);
    const int index = q.AddFolder(TPaletteForm::tr("New Folder"));
    TFolderItem* item = q.BmpList->Item(index);
    if (item == nullptr) return;
    // The new folder is opened, and its name is ready to be typed over.
    q.SelectFolder(item);
    if (q.BmpList->Count() > folders) {
      auto step =
          std::make_unique<TNewFolderStep>(TPaletteForm::tr("New folder"), history_->Handle(item));
      step->before = std::move(before);
      history_->Push(std::move(step));
    }
    const QModelIndex at = q.BmpList->index(q.BmpList->IndexOf(item));
    ui.BmpListView->scrollTo(at);
    ui.BmpListView->setFocus();
    ui.BmpListView->StartEdit(at);
  };
  ui.DoEditFolderName->OnExecute = [this](TAction&, QObject*) {
    TFolderItem* item = q.FindFolder(q.FMenuFolderName);
    if (item == nullptr || q.FMenuFolderName.isEmpty()) return;
    ui.BmpListView->setFocus();
    ui.BmpListView->StartEdit(q.BmpList->index(q.BmpList->IndexOf(item)));
  };
  ui.DoClearFolder->OnExecute = [this](TAction&, QObject*) {
    if (!q.FMenuFolderName.isEmpty()) q.ClearFolder(q.FolderIndexByName(q.FMenuFolderName));
  };
  ui.DoDeleteFolder->OnExecute = [this](TAction&, QObject*) {
    if (!q.FMenuFolderName.isEmpty()) q.ToggleFolderDeleted(q.FolderIndexByName(q.FMenuFolderName));
  };
  ui.ChOptAction->OnExecute = [this](TAction&, QObject*) { q.ChOptActionExecute(); };
  ui._DoStdUpdate->OnUpdate = [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); };

  ui.SwapEdit->OnExecute = [this](TAction&, QObject*) { q.SwapEditExecute(); };
  ui.ActivateEdit->OnUpdate = [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); };
  ui.ActivateEdit->OnExecute = [this](TAction&, QObject*) {
    // The tool comes ready to paint, in "Points" until the user picks "Lines".
    if (q.PaintModeIndex() < 0) ui.Panel2Ui.RadioGroup1Points->setChecked(true);
    ShowOwnToolPanel(ui.Panel2, QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Palette edit tool"));
  };
  ui.ActivateBands->OnUpdate = [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); };
  ui.ActivateBands->OnExecute = [this](TAction&, QObject*) {
    ShowOwnToolPanel(ui.Panel3, QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Bands tool"));
  };
  ui.ActivatePerception->OnUpdate = [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); };
  ui.ActivatePerception->OnExecute = [this](TAction&, QObject*) {
    ShowOwnToolPanel(ui.PerceptionPanel, QT_TRANSLATE_NOOP("tesmo::TPaletteForm", "Perception"));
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
  // While a palette is being made, Confirm gives that palette, which is what the preview shows.
  action.SetEnabled(d->maker_ != nullptr ? d->maker_->ConfirmEnabled(action, valid) : valid);
  d->ui.Ench1GroupBox->setEnabled(valid);
}

void TPaletteForm::SelDoneExecute(QObject* sender) {
  d->ui.SelDone->Update(sender);
  if (sender == d->ui.ToolButton1)
    SetModalResult(mrCancel);
  else if (d->ui.SelDone->Enabled() && (d->maker_ == nullptr || d->maker_->TakeForConfirm()))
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
  d->ui.mnuDeleteFolder->setText(tr("Delete Folder"));
  d->ui.mnuDeleteFolder->setEnabled(item != nullptr);
  d->ui.mnuRenameFolder->setEnabled(item != nullptr);
  d->ui.mnuDoClearFolder->setEnabled(item != nullptr);
  if (item != nullptr) {
    if (item->Cut) d->ui.mnuDeleteFolder->setText(tr("Undelete Folder"));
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
  // The dialog's own panels fill the box, whose width their texts asked for.
  if (room < panel->width() || qobject_cast<TToolPanel*>(panel) != nullptr)
    panel->resize(room, panel->height());
  if (d->ui.TagLabel4->y() < panel->height()) panel->resize(panel->width(), d->ui.TagLabel4->y());
  panel->show();
  d->ui.ToolzOptBar->setTitle(caption);
  d->ui.ToolzOptBar->setAccessibleName(caption);
  // A caption given here is the host's, in whatever language the host chose.
  d->toolPanelCaption_ = nullptr;
  if (d->focusChain_ != nullptr) d->focusChain_->Rebuild();
}

void TPaletteFormPrivate::ShowOwnToolPanel(QWidget* panel, const char* caption) {
  q.AddToolPanel(panel, TPaletteForm::tr(caption));
  toolPanelCaption_ = caption;
  ownToolPanel_ = panel;
}

}  // namespace tesmo

namespace tesmo {

void TPaletteFormPrivate::ConnectControls() {
  QObject::connect(ui.BmpListView, &TFolderListView::rightButtonPressed, &q,
                   [this](const QPoint& pos) { q.BmpListMouseDown(pos); });
  QObject::connect(ui.PalListView, &TNoFlickerListView::listDoubleClicked, &q,
                   [this] { q.SelDoneExecute(ui.PalListView); });
  QObject::connect(ui.Image1, &TPictureBox::doubleClicked, &q,
                   [this] { q.SelDoneExecute(ui.Image1); });
  for (TPictureBox* picture : {ui.Image1, ui.Image2}) {
    QObject::connect(picture, &TPictureBox::pictureRatioChanged, &q, [this] {
      // Shown on a screen of another density: the strip and the graph are drawn anew for it.
      if (ui.Image1->Picture.Empty()) return;
      ui.Image1->FitPicture();
      ui.Image2->FitPicture();
      q.ValidateSel();
    });
    QObject::connect(picture, &TPictureBox::resized, &q, [this, picture] {
      // A wider window widens the strip and the graph: they are drawn anew at once, so no
      // frame of the window's animation shows them half drawn.
      if (picture->Picture.Empty() ||
          picture->Picture.Width() == int(std::ceil(picture->width() * picture->PictureRatio())))
        return;
      ui.Image1->FitPicture();
      ui.Image2->FitPicture();
      q.ShowChoice(q.ChoiceIsValid() ? q.ChoicePalette() : std::span<std::uint32_t>());
    });
  }
  QObject::connect(ui.ChoiceOptionsBar, &TChoiceOptions::changed, &q, [this] { q.ValidateSel(); });
  // The four arrows and the two drag buttons work through their own mouse handling while held.
  for (QToolButton* button : {ui.ArrowDownToolButton, ui.ArrowUpToolButton, ui.ShiftLeftToolButton,
                              ui.ShiftRightToolButton, ui.SpeedButton1, ui.SpeedButton2})
    AddMouseButton(button);
  QObject::connect(ui.ToolButton1, &QToolButton::clicked, &q,
                   [this] { q.SelDoneExecute(ui.ToolButton1); });
  for (QListWidget* list : {ui.ColorFilterList1, ui.ColorEditList})
    QObject::connect(list, &QListWidget::itemSelectionChanged, &q,
                     [this] { ui.ChOptAction->Execute(); });
  QObject::connect(ui.SolidCheckBox, &QCheckBox::clicked, &q,
                   [this] { ui.ChOptAction->Execute(); });
  QObject::connect(ui.TransformerTimer, &QTimer::timeout, &q,
                   [this] { RunReportingErrors([this] { q.TransformerTimerTimer(); }); });
}

void TPaletteFormPrivate::ConnectMenuItem(QAction* item, TAction* action) {
  item->setEnabled(action->Enabled());
  QObject::connect(item, &QAction::triggered, &q, [action, item] { action->Execute(item); });
  QObject::connect(action->Q(), &QAction::changed, item,
                   [action, item] { item->setEnabled(action->Enabled()); });
}

void TPaletteFormPrivate::ConnectMenus() {
  QObject::connect(ui.Newfolder1, &QAction::triggered, &q,
                   [this] { ui.DoNewFolder->Execute(ui.Newfolder1); });
  QObject::connect(ui.mnuRenameFolder, &QAction::triggered, &q,
                   [this] { ui.DoEditFolderName->Execute(ui.mnuRenameFolder); });
  QObject::connect(ui.mnuDoClearFolder, &QAction::triggered, &q,
                   [this] { ui.DoClearFolder->Execute(ui.mnuDoClearFolder); });
  QObject::connect(ui.mnuDeleteFolder, &QAction::triggered, &q,
                   [this] { ui.DoDeleteFolder->Execute(ui.mnuDeleteFolder); });
  // The check mark is flipped by the action itself, not by the menu.
  QObject::connect(ui.mnuLargeIcons, &QAction::triggered, &q, [this] {
    ui.mnuLargeIcons->setChecked(!ui.mnuLargeIcons->isChecked());
    ui.LargeIconsAction->Execute(ui.mnuLargeIcons);
  });

  QObject::connect(ui.N2, &QAction::triggered, &q, [this] { ui.SaveAllAction->Execute(ui.N2); });
  QObject::connect(ui.N4, &QAction::triggered, &q, [this] { ui.ReloadAction->Execute(ui.N4); });
  QObject::connect(ui.ToolButton12, &QToolButton::clicked, &q,
                   [this] { ui.SaveAllAction->Execute(ui.ToolButton12); });

  QObject::connect(ui.Ok1, &QAction::triggered, &q, [this] { ui.SelDone->Execute(ui.Ok1); });
  QObject::connect(ui.Stop1, &QAction::triggered, &q, [this] { ui.ToolButton1->click(); });

  ConnectMenuItem(ui.Copy1, ui.DoCopy);
  ConnectMenuItem(ui.N1, ui.DoCopyFine);
  ConnectMenuItem(ui.AddPaste1, ui.DoPaste);
  ConnectMenuItem(ui.AddPasteAll1, ui.DoPasteOver);
  ConnectMenuItem(ui.PasteAllLines1, ui.DoFullPaste);
  ConnectMenuItem(ui.Ndsc1, ui.DoCut);
  ConnectMenuItem(ui.Cur1, ui.DoDelete);
}

}  // namespace tesmo
