// SPDX-License-Identifier: MIT
// The dialog in the pseudo language the build makes of the translations: every text the
// translator gives is in brackets, accented and 40 % longer. A text a user sees or hears that
// is not bracketed never passed through the translator; a caption that does not fit its
// control shows where longer words lose their room. The German translation's words keep
// their room as well.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QTranslator>
#include <map>
#include <set>

#include "dialog/form/PalFormUi.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/maker/PaletteMakerPanel.h"
#include "dialog/palettes/PaletteFileExchange.h"
#include "support/FormFixture.h"
#include "support/TextFitChecks.h"
#include "tools/ColourMaps.h"

namespace tesmo::testing {
namespace {

// A text the pseudo translator made, somewhere inside: "[Çöpý ~~] (Ctrl+C)", also a part of
// one ("[Pålétté Földérŝ", the first sentence of a hint).
bool HasPseudo(const QString& text) {
  static const QRegularExpression pseudo(
      QStringLiteral("\\[[^\\[\\]]*(~\\]|[åçéîñöŝüýÅÉÎÖÜÇÑŜÝ])"));
  return pseudo.match(text).hasMatch();
}

// Numbers, signs and glyphs are the same in every language; so are the palettes' and folders'
// names, which are the user's.
bool NeedsNoTranslation(const QString& text, const std::set<QString>& data) {
  static const QRegularExpression letter(QStringLiteral("\\p{L}"));
  return text.trimmed().isEmpty() || !letter.match(text).hasMatch() || data.count(text) > 0;
}

class PseudoTranslation : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(pseudo_.load(QStringLiteral(TESMO_PSEUDO_QM)));
    QCoreApplication::installTranslator(&pseudo_);
  }
  void TearDown() override {
    FormFixture::TearDown();
    QCoreApplication::removeTranslator(&pseudo_);
  }

  // The folder a of a few palettes, named, chosen, in the window asked for.
  void ShowDialog(bool enhanced) {
    dir.WriteRows("a.bmp", {{0x000000u, 0x1F3F7Fu, 0xC0A000u, 0x10E0E0u, 0x802020u, 0xFFFFFFu,
                             0x505050u, 0x0000FFu},
                            Palette(0x808080u)});
    ShowFolderAAtRest(0, enhanced, {});
  }

  // Every text of the dialog's shown controls, menus and window that the translator did not
  // give, as "object (class) what: text".
  std::vector<std::string> Untranslated() const {
    std::vector<std::string> found;
    std::set<QString> data;
    for (int i = 0; i < form->BmpList->Count(); ++i) data.insert(form->BmpList->Item(i)->Caption);
    auto check = [&](const QObject* o, const char* what, const QString& text) {
      if (NeedsNoTranslation(text, data) || HasPseudo(text)) return;
      found.push_back(o->objectName().toStdString() + " (" + o->metaObject()->className() + ") " +
                      what + ": " + text.toStdString());
    };
    check(form.get(), "title", form->windowTitle());
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      // What the window's palettes and folders show is the user's.
      if (qobject_cast<QAbstractItemView*>(w->parentWidget()) != nullptr &&
          qobject_cast<QLineEdit*>(w) != nullptr)
        continue;
      check(w, "hint", w->toolTip());
      check(w, "accessible name", w->accessibleName());
      check(w, "accessible description", w->accessibleDescription());
      if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w)) {
        check(w, "spoken name", face->text(QAccessible::Name));
        check(w, "spoken description", face->text(QAccessible::Description));
      }
      if (const auto* button = qobject_cast<QAbstractButton*>(w))
        check(w, "caption", button->text());
      if (const auto* label = qobject_cast<QLabel*>(w)) check(w, "text", label->text());
      if (const auto* box = qobject_cast<QGroupBox*>(w)) check(w, "title", box->title());
      if (const auto* edit = qobject_cast<QLineEdit*>(w))
        check(w, "placeholder", edit->placeholderText());
      if (const auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        check(w, "special value", spin->specialValueText());
      if (const auto* combo = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i) check(w, "item", combo->itemText(i));
      if (const auto* list = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i) check(w, "item", list->item(i)->text());
    }
    for (const QMenu* menu : form->findChildren<QMenu*>()) {
      check(menu, "menu title", menu->title());
      for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        check(a, "menu item", a->text());
        check(a, "menu item hint", a->toolTip());
      }
    }
    return found;
  }

  // The tool panels, by the action that shows each.
  std::vector<TAction*> ToolSwitches() const {
    std::vector<TAction*> tools;
    for (TAction* a : Private(form).ui.ActionList1->Actions())
      if (a->Category == QLatin1String("Toolz")) tools.push_back(a);
    return tools;
  }

  // Every control of both windows and every tool panel stands whole, apart from the others,
  // with room for its caption, in the language installed.
  void ExpectWordsKeepTheirRoom() {
    for (bool enhanced : {false, true}) {
      SCOPED_TRACE(enhanced ? "enhanced" : "compact");
      ShowDialog(enhanced);
      const Ui::TPaletteForm& ui = Private(form).ui;
      // The tool switches, the exit button, and the channel options.
      for (const QWidget* part : {ui.Panel1, static_cast<QWidget*>(ui.ToolBar1)}) {
        SCOPED_TRACE(part->objectName().toStdString());
        ExpectControlsFit(part);
      }
      if (enhanced) {
        ui.Ench1GroupBox->layout()->activate();
        ExpectControlsFit(ui.Ench1GroupBox);
        EXPECT_LE(CaptionRoom(ui.Ench1GroupBox), ui.Ench1GroupBox->width());
        // The window at its smallest still holds both boxes.
        for (const QWidget* box :
             {static_cast<QWidget*>(ui.Ench1GroupBox), static_cast<QWidget*>(ui.ToolzOptBar)}) {
          EXPECT_TRUE(QRect(QPoint(), form->minimumSize()).contains(box->geometry()))
              << box->objectName().toStdString() << ' ' << PlaceOf(box->geometry());
        }
      }
      for (TAction* tool : ToolSwitches()) {
        SCOPED_TRACE(tool->objectName().toStdString());
        tool->Execute();
        // The buttons that come and go count as well.
        for (const char* name : {"Button1", "Button2", "PPUndoButton"})
          if (QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name))) w->show();
        QCoreApplication::processEvents();
        // In the compact window the tool options box is out of sight.
        QGroupBox* box = ui.ToolzOptBar;
        if (!box->isVisible()) continue;
        EXPECT_LE(CaptionRoom(box), box->width());
        for (QWidget* panel : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (panel->isHidden()) continue;
          EXPECT_TRUE(box->rect().contains(panel->geometry()))
              << PlaceOf(panel->geometry()) << " in " << PlaceOf(box->rect());
          ExpectControlsFit(panel);
        }
      }
    }
  }

  QTranslator pseudo_;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + '\n';
  return all;
}

TEST_F(PseudoTranslation, EveryTextOfBothWindowsAndEveryToolPanelPassesThroughTheTranslator) {
  for (bool enhanced : {false, true}) {
    SCOPED_TRACE(enhanced ? "enhanced" : "compact");
    ShowDialog(enhanced);
    EXPECT_EQ(Lines(Untranslated()), "");
    for (TAction* tool : ToolSwitches()) {
      SCOPED_TRACE(tool->objectName().toStdString());
      tool->Execute();
      QCoreApplication::processEvents();
      EXPECT_EQ(Lines(Untranslated()), "");
    }
  }
}

TEST_F(PseudoTranslation, APalettesCatalogueLinesNameTheirKindInTheTranslatorsWords) {
  ShowDialog(false);
  // viridis of the sample catalogue, at the dialog's length, as the samples write it.
  const Bitmap sequential = BuildColourMapFolder("Sequential", kWidth);
  const std::vector<std::uint32_t> viridis(sequential.Row(0).begin(), sequential.Row(0).end());
  ASSERT_TRUE(FindCatalogueInfo("viridis", viridis));
  form->InsertPalette(form->FolderIndexByName(QStringLiteral("a")), viridis,
                      QStringLiteral("viridis"));
  const QString hint = form->PalList->data(form->PalList->index(0), Qt::ToolTipRole).toString();
  // "Kind: Sequential" as "[Kîñd ~]: [Ŝéqüéñtîål ~~]", the other labels too.
  for (const QString& line : hint.split(QLatin1Char('\n')).mid(1)) {
    if (line.isEmpty() || !line.contains(QLatin1Char(':'))) continue;
    SCOPED_TRACE(line.toStdString());
    EXPECT_TRUE(HasPseudo(line.section(QLatin1Char(':'), 0, 0)));
  }
  EXPECT_TRUE(hint.contains(QCoreApplication::translate("tesmo::TPaletteListModel", "Sequential")));
  EXPECT_TRUE(HasPseudo(QCoreApplication::translate("tesmo::TPaletteListModel", "Sequential")));
}

// Presses Cancel on every progress dialog that shows, noting what its button said.
class ProgressCancel : public QObject {
 public:
  ProgressCancel() { qApp->installEventFilter(this); }
  ~ProgressCancel() override { qApp->removeEventFilter(this); }
  std::map<std::string, std::string> said;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* progress = qobject_cast<QProgressDialog*>(watched);
    if (event->type() == QEvent::Show && progress != nullptr) {
      if (const auto* button = progress->findChild<QPushButton*>())
        said[progress->objectName().toStdString()] = button->text().toStdString();
      progress->cancel();
    }
    return false;
  }
};

TEST_F(PseudoTranslation, ProgressDialogsSayCancelInQtsOwnWords) {
  ShowDialog(false);
  // What Qt's own translations (none here) make of its progress dialog's button.
  const QProgressDialog reference;
  const auto* qts = reference.findChild<QPushButton*>();
  ASSERT_NE(qts, nullptr);
  ProgressCancel cancel;
  // A slow export, and a slow fit of colour stops to the chosen palette.
  Private(form).FileExchange()->SetMomentMs(0);
  EXPECT_FALSE(Private(form).FileExchange()->ExportTo(
      QString::fromStdString((dir.Path() / "out.gpl").string())));
  Private(form).PaletteMaker()->SetProgressDelay(0);
  Private(form).ui.ActionList1->Find(QStringLiteral("DoEditAsStops"))->Execute();
  QCoreApplication::processEvents();
  const std::string own = qts->text().toStdString();
  EXPECT_EQ(cancel.said, (std::map<std::string, std::string>{{"ExportProgress", own},
                                                             {"MakerFitProgress", own}}));
}

TEST_F(PseudoTranslation, LongerWordsKeepTheirRoomInBothWindowsAndEveryToolPanel) {
  ExpectWordsKeepTheirRoom();
}

// German words are longer than English ones too: "Bestätigen" and "Abbrechen" under the
// bands tool's spin field, for one.
TEST_F(PseudoTranslation, GermanWordsKeepTheirRoomInBothWindowsAndEveryToolPanel) {
  QCoreApplication::removeTranslator(&pseudo_);
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(":/i18n/tesmo_de.qm")));
  QCoreApplication::installTranslator(&german);
  QCoreApplication::processEvents();
  ExpectWordsKeepTheirRoom();
  QCoreApplication::removeTranslator(&german);
}
}  // namespace
}  // namespace tesmo::testing
