// SPDX-License-Identifier: MIT
// The dialog in the application's language: the component installs its German translation for
// a German locale (and Qt's own, for the standard buttons), not when the host turned that off
// or translates the dialog itself; and an open dialog changes language with the host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include "component/ComponentTranslator.h"
#include "component/TesmoDialog.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/toolz/PerceptionPanel.h"
#include "support/PaletteDir.h"

namespace tesmo::testing {
namespace {

const QString kGermanFile = QStringLiteral(":/i18n/tesmo_de.qm");

class Translation : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetErrorHandler([](const std::string&) {});
    saved_ = QLocale();
    TComponentTranslator::Remove();
    dir.WriteFolder("a.bmp", {0x112233u, 0x445566u}, 8);
  }
  void TearDown() override {
    dialog.reset();
    TComponentTranslator::Remove();
    TTesmoDialog::SetTranslationsEnabled(true);
    QLocale::setDefault(saved_);
    SetErrorHandler(previous_);
  }
  // The component's form, made as a host makes it, in the locale given.
  TPaletteFormPrivate& FormIn(const QLocale& locale) {
    QLocale::setDefault(locale);
    dialog = std::make_unique<TTesmoDialog>();
    dialog->SetPalettePath(QString::fromStdString(dir.PalettePath()));
    dialog->SetPaletteSize(8);
    dialog->SetupForm();
    EXPECT_NE(dialog->Form(), nullptr);
    return Private(dialog->Form());
  }
  // Shows the bands tool, which wants a palette selected in the open folder.
  static void ShowBandsTool(TPaletteFormPrivate& d) {
    d.q.SelectFolder(d.q.FindFolder(QStringLiteral("a")));
    d.q.SelectPalette(0, true);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(d.ui.ActivateBands->Execute());
  }
  // What a language change sends: to the open windows, then from each to its controls, and
  // what the form does once they all have their texts.
  static void DeliverLanguageChange() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  PaletteDir dir;
  std::unique_ptr<TTesmoDialog> dialog;

 private:
  QLocale saved_;
  ErrorHandler previous_;
};

TEST_F(Translation, TheDialogSpeaksGermanInAGermanApplication) {
  TPaletteFormPrivate& d = FormIn(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Beenden!"));
  EXPECT_EQ(d.ui.mnuSaveAllChk->text(), QStringLiteral("Beim Beenden speichern"));
  EXPECT_EQ(d.q.windowTitle(), QStringLiteral("Palette auswählen..."));
  // The keys in the hints are the keyboard's own names.
  EXPECT_EQ(d.ui.DoCopy->Q()->toolTip(),
            QStringLiteral("Auswahl in die Zwischenablage kopieren (%1)")
                .arg(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)));
  ShowBandsTool(d);
  EXPECT_EQ(d.ui.ToolzOptBar->title(), QStringLiteral("Streifen-Werkzeug"));
  // Qt's own words for the standard buttons, where Debian's Qt translations are installed.
  if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                    QStringLiteral("/qtbase_de.qm"))) {
    QMessageBox box(QMessageBox::Question, {}, {},
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Save)->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  }
}

// The perception panel paints its figures itself, where the text checks of the widgets do not
// look; texts with characters outside ASCII must reach the translation file as the code has
// them.
TEST_F(Translation, ThePerceptionFiguresSpeakGerman) {
  TPaletteFormPrivate& d = FormIn(QLocale(QLocale::German, QLocale::Germany));
  d.q.SelectFolder(d.q.FindFolder(QStringLiteral("a")));
  d.q.SelectPalette(0, true);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(d.ui.ActivatePerception->Execute());
  auto* panel = d.q.findChild<TPerceptionPanel*>(QStringLiteral("PerceptionPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->FiguresText().contains(QStringLiteral("Stufen (ΔE00) min.")))
      << panel->FiguresText().toStdString();
}

TEST_F(Translation, TheReloadQuestionAsksInGermanWithQtsOwnButtons) {
  TPaletteFormPrivate& d = FormIn(QLocale(QLocale::German, QLocale::Germany));
  // A change not saved yet: reloading asks first.
  d.q.InsertPalette(d.q.FolderIndexByName(QStringLiteral("a")), std::vector<std::uint32_t>(8, 7u));
  QString title;
  QString question;
  QStringList buttons;
  QTimer::singleShot(0, &d.q, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    question = box->text();
    for (QMessageBox::StandardButton b :
         {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
      buttons.push_back(box->button(b)->text());
    box->button(QMessageBox::Cancel)->click();
  });
  d.q.ReloadExecute();
  EXPECT_EQ(title, QStringLiteral("Alle neu laden"));
  EXPECT_TRUE(question.startsWith(QStringLiteral("Einige Änderungen sind noch nicht gespeichert.")))
      << question.toStdString();
  // The buttons say what Qt's own translations say for them, in the same language.
  QMessageBox reference(QMessageBox::Question, {}, {},
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  EXPECT_EQ(buttons, (QStringList{reference.button(QMessageBox::Save)->text(),
                                  reference.button(QMessageBox::Discard)->text(),
                                  reference.button(QMessageBox::Cancel)->text()}));
}

TEST_F(Translation, AHostThatTurnedTranslationOffGetsTheEnglishDialog) {
  TTesmoDialog::SetTranslationsEnabled(false);
  EXPECT_FALSE(TTesmoDialog::TranslationsEnabled());
  TPaletteFormPrivate& d = FormIn(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Выйти!"));
  EXPECT_EQ(d.ui.mnuSaveAllChk->text(), QStringLiteral("Save on exit"));
}

TEST_F(Translation, AHostsOwnTranslatorOfTheDialogIsLeftInCharge) {
  // The host translates the dialog itself (here with the component's German file).
  QTranslator host;
  ASSERT_TRUE(host.load(kGermanFile));
  QCoreApplication::installTranslator(&host);
  TPaletteFormPrivate& d = FormIn(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Beenden!"));
  // The component installed nothing of its own: without the host's the dialog is English.
  QCoreApplication::removeTranslator(&host);
  DeliverLanguageChange();
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Выйти!"));
}

TEST_F(Translation, AnOpenDialogFollowsALanguageTheHostLoadsLater) {
  TPaletteFormPrivate& d = FormIn(QLocale::c());
  d.q.show();
  ShowBandsTool(d);
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Выйти!"));
  EXPECT_EQ(d.ui.ToolzOptBar->title(), QStringLiteral("Bands tool"));
  const QString savedHint = d.ui.ToolButton12->accessibleDescription();

  QTranslator german;
  ASSERT_TRUE(german.load(kGermanFile));
  QCoreApplication::installTranslator(&german);
  DeliverLanguageChange();
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Beenden!"));
  EXPECT_EQ(d.ui.mnuSaveAllChk->text(), QStringLiteral("Beim Beenden speichern"));
  EXPECT_EQ(d.ui.ToolzOptBar->title(), QStringLiteral("Streifen-Werkzeug"));
  EXPECT_EQ(d.ui.DoCopy->Q()->toolTip(),
            QStringLiteral("Auswahl in die Zwischenablage kopieren (%1)")
                .arg(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)));
  // What a reader says follows the hints it is made of.
  EXPECT_NE(d.ui.ToolButton12->accessibleDescription(), savedHint);
  EXPECT_EQ(d.ui.ToolButton12->accessibleDescription(), QStringLiteral("Alle Ordner speichern."));

  QCoreApplication::removeTranslator(&german);
  DeliverLanguageChange();
  EXPECT_EQ(d.ui.ToolButton1->text(), QStringLiteral("Выйти!"));
  EXPECT_EQ(d.ui.ToolzOptBar->title(), QStringLiteral("Bands tool"));
  EXPECT_EQ(d.ui.ToolButton12->accessibleDescription(), savedHint);
}

}  // namespace
}  // namespace tesmo::testing
