// SPDX-License-Identifier: MIT
#include "demo/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <iostream>

#include "component/TesmoDialog.h"
#include "demo/Unit1.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"

namespace {

bool Save(QWidget& widget, const QString& path) {
  QApplication::processEvents();
  const bool ok = widget.grab().save(path);
  if (ok)
    std::cout << "wrote " << QDir::toNativeSeparators(path).toStdString() << '\n';
  else
    std::cerr << "Project1: cannot write " << path.toStdString() << '\n';
  return ok;
}

// Opens the first folder that holds palettes, not Recent, and makes one of its palettes
// the active one.
void ChooseSomething(tesmo::TPaletteForm& f) {
  for (int i = 0; i < f.BmpList->Count(); ++i) {
    tesmo::TFolderItem* item = f.BmpList->Item(i);
    if (item->Data->Bitmap.Height() == 0 || item == f.FRecentFolder) continue;
    f.SelectFolder(item);
    Private(f).PalListSelection->clearSelection();
    f.SelectPalette(std::min(4, f.PalList->Count() - 1), true);
    break;
  }
  QCoreApplication::sendPostedEvents();
}

}  // namespace

bool TakeScreenshots(TForm1& form, const QString& dir) {
  form.show();
  bool ok = Save(form, QDir(dir).filePath(QStringLiteral("demo-form.png")));

  QTimer::singleShot(0, [&] {
    tesmo::TPaletteForm& f = *form.TesmoDialog1->Form();
    ChooseSomething(f);
    // Buttons follow their actions when the event loop goes idle; a grab does not wait.
    Private(f).ui.ActionList1->UpdateAll();
    Private(f).ui.FuckActionList->UpdateAll();
    ok = Save(f, QDir(dir).filePath(QStringLiteral("palette-dialog.png"))) && ok;
    // The enhanced window, with the animation stepped to its end.
    Private(f).ui.SwapEdit->Execute(Private(f).ui.SwapEdit);
    while (Private(f).ui.TransformerTimer->isActive()) f.TransformerTimerTimer();
    Private(f).ui.ActivateBands->Execute(Private(f).ui.ActivateBands);
    QCoreApplication::sendPostedEvents();
    Private(f).ui.ActionList1->UpdateAll();
    Private(f).ui.FuckActionList->UpdateAll();
    ok = Save(f, QDir(dir).filePath(QStringLiteral("palette-dialog-enhanced.png"))) && ok;
    Private(f).ui.ActivatePerception->Execute(Private(f).ui.ActivatePerception);
    QCoreApplication::sendPostedEvents();
    ok = Save(f, QDir(dir).filePath(QStringLiteral("palette-dialog-perception.png"))) && ok;
    // A window the user made larger: the lists take the room. With large folder icons.
    f.resize(f.size() + QSize(200, 140));
    Private(f).ui.LargeIconsAction->Execute(Private(f).ui.mnuLargeIcons);
    ok = Save(f, QDir(dir).filePath(QStringLiteral("palette-dialog-resized.png"))) && ok;
    Private(f).ui.LargeIconsAction->Execute(Private(f).ui.mnuLargeIcons);
    Private(f).ui.SelDone->Execute(Private(f).ui.Ok1);
    if (f.isVisible()) f.SetModalResult(tesmo::mrCancel);
  });
  form.Button1Click();
  ok = Save(form, QDir(dir).filePath(QStringLiteral("demo-form-chosen.png"))) && ok;
  return ok;
}
