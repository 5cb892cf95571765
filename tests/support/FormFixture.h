// SPDX-License-Identifier: MIT
#pragma once
// A palette form on a fresh palette directory, with errors collected instead of shown.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/ErrorReport.h"
#include "dialog/PalForm.h"
#include "dialog/PalForm_p.h"
#include "support/PaletteDir.h"

namespace tesmo::testing {

// Restores the application font when a test changed it.
struct AppFont {
  explicit AppFont(double points) : saved(QApplication::font()) {
    QFont f = saved;
    f.setPointSizeF(points);
    QApplication::setFont(f);
  }
  ~AppFont() { QApplication::setFont(saved); }
  QFont saved;
};

class FormFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 8;

  void SetUp() override {
    previous_ = SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
  }
  void TearDown() override {
    form.reset();
    SetErrorHandler(previous_);
  }

  // Creates the form on the directory and runs Init, as the component's set-up does.
  TPaletteForm& Open(int maxRecent = 32, bool showToolz = true) {
    form = NewForm(maxRecent, showToolz);
    return *form;
  }
  // Another form on the same directory and settings, initialised: a second program, say.
  std::unique_ptr<TPaletteForm> NewForm(int maxRecent = 32, bool showToolz = true) {
    auto f = std::make_unique<TPaletteForm>();
    f->FPalettePath = dir.PalettePath();
    f->FPaletteSize = kWidth;
    f->FMaxRecentCount = maxRecent;
    f->FShowToolz = showToolz;
    f->Init();
    Deliver();
    return f;
  }

  void Deliver() { QCoreApplication::sendPostedEvents(); }

  std::vector<QString> Names() const {
    std::vector<QString> names;
    for (int i = 0; i < form->BmpList->Count(); ++i)
      names.push_back(form->BmpList->Item(i)->Caption);
    return names;
  }
  TFolderItem& Folder(const char* name) const {
    TFolderItem* item = form->FindFolder(QString::fromUtf8(name));
    EXPECT_NE(item, nullptr) << name;
    return *item;
  }
  // A folder only listed is read first, as when the user first looks into it.
  std::vector<std::uint32_t> Heads(const TFolderItem& f) const {
    if (f.Data != nullptr) Private(*form).folderFiles_.Open(*f.Data, form->FPaletteSize);
    std::vector<std::uint32_t> heads;
    for (int r = 0; r < f.Data->Bitmap.Height(); ++r) heads.push_back(f.Data->Bitmap.Row(r)[0]);
    return heads;
  }
  std::vector<std::uint32_t> ListHeads() const {
    std::vector<std::uint32_t> heads;
    for (int i = 0; i < form->PalList->Count(); ++i)
      heads.push_back(form->PalList->Item(i)->Data[0]);
    return heads;
  }
  static std::vector<std::uint32_t> Palette(std::uint32_t word) {
    return std::vector<std::uint32_t>(kWidth, word);
  }
  // Writes folder a with one palette per word of rows, opens it and selects the given rows.
  void OpenFolderA(const std::vector<std::uint32_t>& rows, const std::vector<int>& selected) {
    dir.WriteFolder("a.bmp", rows, kWidth);
    Open();
    form->SelectFolder(&Folder("a"));
    for (int row : selected) form->SelectPalette(row, true);
    Deliver();
  }
  // Runs the form modally; `during` acts while it is open, then the form is cancelled if it
  // is still open. Returns the modal result.
  int RunModal(std::function<void()> during) {
    QTimer::singleShot(0, [this, during] {
      during();
      if (form->isVisible()) form->done(mrCancel);
    });
    return form->exec();
  }
  // Answers the next message box by pressing the button captioned `button`, as the user
  // would; `shown` receives the box's text. Nothing happens when no box comes (before the
  // form goes).
  void AnswerMessageBox(const QString& button, QString* shown = nullptr) {
    QTimer::singleShot(0, form.get(), [button, shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      if (shown != nullptr) *shown = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == button) return b->click();
      box->reject();
    });
  }
  // Runs the enhanced window's opening animation to its end at once.
  void FinishAnimation() {
    while (Private(form).ui.TransformerTimer->isActive()) form->TransformerTimerTimer();
  }
  // Opens a form on a folder "a" of the given rows in the window asked for, shown, active and
  // at rest (the extra size added to the window), with palette `row` of it chosen.
  void ShowChosenAtRest(const std::vector<std::uint32_t>& rows, int row, bool enhanced,
                        QSize extra = {}) {
    dir.WriteFolder("a.bmp", rows, kWidth);
    ShowFolderAAtRest(row, enhanced, extra);
  }
  // The same with rows of kWidth words, each as given.
  void ShowWordsAtRest(const std::vector<std::vector<std::uint32_t>>& rows, int row, bool enhanced,
                       QSize extra = {}) {
    dir.WriteRows("a.bmp", rows);
    ShowFolderAAtRest(row, enhanced, extra);
  }
  void ShowFolderAAtRest(int row, bool enhanced, QSize extra) {
    Open(32, enhanced);
    FinishAnimation();
    form->show();
    if (!extra.isEmpty()) form->resize(form->size() + extra);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Choose("a", row);
    Private(form).ui.ActionList1->UpdateAll();
    QCoreApplication::processEvents();
  }
  // The form's widget of that object name (a test failure when there is none).
  QWidget* Find(const char* name) const {
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Makes row `row` of the named folder the active palette, as a click would.
  void Choose(const char* folder, int row) {
    form->SelectFolder(&Folder(folder));
    Private(form).PalListSelection->clearSelection();
    form->SelectPalette(row, true);
    Deliver();
  }

  PaletteDir dir;
  std::unique_ptr<TPaletteForm> form;
  std::vector<std::string> errors;

 private:
  ErrorHandler previous_;
};

}  // namespace tesmo::testing
