// SPDX-License-Identifier: MIT
// Palettes from clipboard text and from other programs' files, in the dialog.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "dialog/Action.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteFileExchange.h"
#include "dialog/UndoHistory.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class FileExchange : public FormFixture {
 protected:
  void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
  // Chooses `path` in the next file dialog, with the filter that names `filter` if given.
  void AnswerFileDialog(const QString& path, const QString& filter = {}) {
    QTimer::singleShot(0, form.get(), [path, filter] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (!filter.isEmpty())
        for (const QString& f : dialog->nameFilters())
          if (f.contains(filter)) dialog->selectNameFilter(f);
      dialog->selectFile(path);
      // As the dialog's own button does.
      QMetaObject::invokeMethod(dialog, "accept");
    });
  }
  // Opens the folder list's menu as a right click at the folder (or at empty space).
  void FolderMenuAt(const char* folder) {
    const QModelIndex index =
        folder != nullptr ? form->BmpList->index(form->FolderIndexByName(QString::fromUtf8(folder)))
                          : QModelIndex();
    const QRect room = Private(form).ui.BmpListView->viewport()->rect();
    form->BmpListMouseDown(index.isValid()
                               ? Private(form).ui.BmpListView->visualRect(index).center()
                               : room.bottomRight() - QPoint(2, 2));
    Private(form).ui.FoldersMenu->hide();
  }
  QString WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = (dir.Path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return QString::fromStdString(path);
  }
  // A drag that enters the widget and drops there: the drop goes where the entry was taken.
  static void DropOn(QWidget* widget, QPoint at, const QMimeData& mime) {
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
  }
  void Undo() {
    Private(form).History().UndoAction()->Execute();
    Deliver();
  }
  std::vector<QString> ListNames() const {
    std::vector<QString> names;
    for (int i = 0; i < form->PalList->Count(); ++i) names.push_back(form->PalList->Item(i)->Name);
    return names;
  }
};

TEST_F(FileExchange, PasteReadsPaletteTextAndStaysOffForOtherText) {
  OpenFolderA({1}, {});
  SetText(QStringLiteral("#ff0000\n#00ff00\n"));
  Private(form).ui.DoPaste->Update();
  ASSERT_TRUE(Private(form).ui.DoPaste->Enabled());
  Private(form).ui.DoFullPaste->Execute();
  ASSERT_EQ(form->PalList->Count(), 2);
  // Two colours resampled to the palette length: first half red, second half green.
  EXPECT_EQ(form->PalList->Item(0)->Data[0], 0xFF0000u);
  EXPECT_EQ(form->PalList->Item(0)->Data[kWidth - 1], 0x00FF00u);

  // What "Copy data as..." puts on the clipboard pastes back word for word.
  Private(form).PalListSelection->clearSelection();
  form->SelectPalette(1, true);
  Deliver();
  const std::string exported = form->ExportSelection(0);
  SetText(QString::fromStdString(exported));
  Private(form).ui.DoFullPaste->Execute();
  ASSERT_EQ(form->PalList->Count(), 3);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 0xFF0000u, 1}));

  SetText(QStringLiteral("just some words"));
  Private(form).ui.DoPaste->Update();
  EXPECT_FALSE(Private(form).ui.DoPaste->Enabled());
}

TEST_F(FileExchange, ImportMakesAFolderPerFileAndExportWritesTheSelection) {
  Open();
  const std::string gpl = (dir.Path() / "warm.gpl").string();
  std::ofstream(gpl) << "GIMP Palette\nName: Warm\n#\n255 0 0 red\n255 255 0 yellow\n";
  const std::string bad = (dir.Path() / "bad.gpl").string();
  std::ofstream(bad) << "GIMP Palette\n1 two 3\n";
  TPaletteFileExchange& exchange = *Private(form).FileExchange();
  EXPECT_EQ(exchange.ImportFiles({QString::fromStdString(gpl), QString::fromStdString(bad)}), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad.gpl"), std::string::npos) << errors[0];
  form->SelectFolder(&Folder("warm"));
  Deliver();
  ASSERT_EQ(form->PalList->Count(), 1);
  EXPECT_EQ(form->PalList->Item(0)->Name, QStringLiteral("Warm"));
  EXPECT_EQ(form->PalList->Item(0)->Data[0], 0xFF0000u);

  const QString out = QString::fromStdString((dir.Path() / "out.gpl").string());
  ASSERT_TRUE(exchange.ExportTo(out));
  std::ifstream in(out.toStdString());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Name: Warm"), std::string::npos) << text;
  EXPECT_FALSE(exchange.ExportTo(QString::fromStdString((dir.Path() / "out.xyz").string())));
}

TEST_F(FileExchange, FilesDroppedOnThePaletteListGoToTheDropPosition) {
  OpenFolderA({1, 2}, {});
  const std::string csv = (dir.Path() / "two.csv").string();
  std::ofstream(csv) << "0,0,255\n0,0,255\n";
  EXPECT_EQ(Private(form).FileExchange()->InsertFiles({QString::fromStdString(csv)}, 1), 1);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 0x0000FFu, 2}));
  EXPECT_EQ(ListNames()[1], QStringLiteral("two"));
}

TEST_F(FileExchange, ImportFromAFoldersMenuAppendsToItAndFromEmptySpaceMakesAFolder) {
  OpenFolderA({1, 2}, {0});
  Private(form).ui.DoDup->Execute();  // a step before the import, which stays undoable
  Deliver();
  const QString gpl = WriteFile("warm.gpl", "GIMP Palette\nName: Warm\n#\n255 0 0 red\n");
  FolderMenuAt("a");
  AnswerFileDialog(gpl);
  Private(form).FileExchange()->ImportAction()->Execute();
  Deliver();
  EXPECT_EQ(form->FOpenFolder, &Folder("a"));
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 1, 2, 0xFF0000u}));
  EXPECT_EQ(ListNames()[3], QStringLiteral("Warm"));
  EXPECT_EQ(form->FindFolder(QStringLiteral("warm")), nullptr);
  EXPECT_EQ(Private(form).History().UndoAction()->Q()->text(), QStringLiteral("Undo Import"));
  Undo();
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 1, 2}));
  EXPECT_EQ(Private(form).History().UndoAction()->Q()->text(), QStringLiteral("Undo Duplicate"));
  Undo();
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 2}));

  // From the list's empty space: a folder named after the file, gone again with one undo.
  FolderMenuAt(nullptr);
  AnswerFileDialog(gpl);
  Private(form).FileExchange()->ImportAction()->Execute();
  Deliver();
  ASSERT_NE(form->FindFolder(QStringLiteral("warm")), nullptr);
  EXPECT_EQ(Heads(Folder("warm")), (std::vector<std::uint32_t>{0xFF0000u}));
  EXPECT_EQ(Private(form).History().Stack().count(), 1);
  Undo();
  EXPECT_EQ(form->FindFolder(QStringLiteral("warm")), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FileExchange, DroppedFilesAreOneStepAfterWhichEarlierStepsStayUndoable) {
  OpenFolderA({1, 2}, {0});
  Private(form).ui.DoDup->Execute();
  Deliver();
  const QString csv = WriteFile("blue.csv", "0,0,255\n0,0,255\n");
  const QString gpl = WriteFile("warm.gpl", "GIMP Palette\nName: Warm\n#\n255 0 0 red\n");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(csv), QUrl::fromLocalFile(gpl)});
  const QPoint at = Private(form).ui.PalListView->visualRect(form->PalList->index(1)).center();
  DropOn(Private(form).ui.PalListView->viewport(), at, mime);
  Deliver();
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 0x0000FFu, 0xFF0000u, 1, 2}));
  Undo();
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 1, 2}));
  Undo();
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 2}));

  // Dropped on the folder list, in either icon size: a folder per file, and one step for all.
  Private(form).ui.LargeIconsAction->Execute();
  DropOn(Private(form).ui.BmpListView->viewport(), QPoint(2, 2), mime);
  Deliver();
  ASSERT_NE(form->FindFolder(QStringLiteral("blue")), nullptr);
  ASSERT_NE(form->FindFolder(QStringLiteral("warm")), nullptr);
  Undo();
  EXPECT_EQ(form->FindFolder(QStringLiteral("blue")), nullptr);
  EXPECT_EQ(form->FindFolder(QStringLiteral("warm")), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A file of many palettes goes in as one block: one insertion for the view, and work in
// proportion to the rows, not to the rows times the palettes.
TEST_F(FileExchange, ManyPalettesGoInAsOneBlock) {
  constexpr int kRows = 300;
  constexpr int kNew = 400;
  OpenFolderA(std::vector<std::uint32_t>(kRows, 7), {});
  // Lines of bare words, as "Copy data as..." writes them: a palette each.
  std::string words;
  for (int i = 0; i < kNew; ++i) {
    for (int x = 0; x < kWidth; ++x)
      words += std::string(x > 0 ? " " : "") + std::to_string(i % 9 + 1) + "A";
    words += "\r\n";
  }
  const QString plain = WriteFile("many.txt", words);
  QSignalSpy inserted(form->PalList, &QAbstractItemModel::rowsInserted);
  int changes = 0;
  const auto onChange = form->PalList->OnChange;
  form->PalList->OnChange = [&](TPaletteItem& item, int index) {
    ++changes;
    onChange(item, index);
  };
  EXPECT_EQ(Private(form).FileExchange()->InsertFiles({plain}, 1), 1);
  form->PalList->OnChange = onChange;
  ASSERT_EQ(form->PalList->Count(), kRows + kNew);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_LT(changes, 4 * (kRows + kNew));
  EXPECT_EQ(form->PalList->Item(1)->Data[0], 0x1Au);
  EXPECT_EQ(form->PalList->Item(kNew)->Data[kWidth - 1],
            std::uint32_t(0x1A + (kNew - 1) % 9 * 0x10));
  EXPECT_EQ(form->PalList->Item(kNew + 1)->Data[0], 7u);
  EXPECT_EQ(form->PalList->data(form->PalList->index(kNew + 1), Qt::DisplayRole).toString(),
            QStringLiteral("№%1").arg(kNew + 1));
  EXPECT_EQ(Private(form).History().Stack().count(), 1);
}

TEST_F(FileExchange, ExportAddsTheChosenFormatsExtensionToANameWithout) {
  OpenFolderA({0xFF0000u}, {0});
  const QString base = QString::fromStdString((dir.Path() / "out").string());
  // Called directly with a format, and through the dialog with a filter chosen.
  ASSERT_TRUE(Private(form).FileExchange()->ExportTo(base, 0));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out.gpl"));
  AnswerFileDialog(QString::fromStdString((dir.Path() / "typed").string()),
                   QStringLiteral("*.csv"));
  Private(form).FileExchange()->ExportAction()->Execute();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "typed.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "typed"));
  // A name with an extension keeps it.
  ASSERT_TRUE(Private(form).FileExchange()->ExportTo(base + QStringLiteral(".txt"), 5));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out.txt"));
  EXPECT_EQ(TPaletteFileExchange::WithExtension(base, std::nullopt), base);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// An export that takes more than a moment shows its progress over the form; its Cancel
// leaves the file it would have replaced as it was, or no file where there was none, and
// nothing beside it, and says nothing. Left alone, the same export writes the file whole.
TEST_F(FileExchange, AnExportShowsItsProgressAndItsCancelLeavesNoFile) {
  OpenFolderA({0xFF0000u, 0x00FF00u, 0x0000FFu, 0x123456u}, {});
  TPaletteFileExchange& exchange = *Private(form).FileExchange();
  exchange.SetMomentMs(0);  // every export is slow
  const auto temporaries = [&] {
    return std::count_if(std::filesystem::directory_iterator(dir.Path()),
                         std::filesystem::directory_iterator(),
                         [](const std::filesystem::directory_entry& f) {
                           return f.path().filename().string().starts_with(".tesmo-save-");
                         });
  };
  const QString kept = WriteFile("kept.json", "before");
  const QString fresh = QString::fromStdString((dir.Path() / "fresh.png").string());
  for (const QString& path : {kept, fresh}) {
    SCOPED_TRACE(path.toStdString());
    bool cancelled = false;
    QTimer::singleShot(0, form.get(), [&] {
      if (auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("ExportProgress"))) {
        EXPECT_TRUE(progress->isModal() || progress->windowModality() == Qt::WindowModal);
        progress->cancel();
        cancelled = true;
      }
    });
    EXPECT_FALSE(exchange.ExportTo(path));
    EXPECT_TRUE(cancelled);
  }
  std::ifstream in(kept.toStdString(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "before");
  EXPECT_FALSE(std::filesystem::exists(fresh.toStdString()));
  EXPECT_EQ(temporaries(), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The progress dialog is gone with its export.
  EXPECT_EQ(form->findChild<QProgressDialog*>(QStringLiteral("ExportProgress")), nullptr);

  ASSERT_TRUE(exchange.ExportTo(kept));
  const auto back = formats::ReadPaletteFile(kept.toStdString(), kWidth);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[3].words, std::vector<std::uint32_t>(kWidth, 0x123456u));
  EXPECT_EQ(temporaries(), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A translator that marks every text of the program it is asked for.
class MarkingTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!std::string_view(context).starts_with("tesmo::")) return {};
    return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
  }
};

// A translator loaded while the dialog is open changes the Import and Export commands' texts
// at once, and the format names the file dialogs list.
TEST_F(FileExchange, TheCommandsTextsFollowALanguageChange) {
  Open();
  TPaletteFileExchange& exchange = *Private(form).FileExchange();
  const auto texts = [&] {
    return std::vector<QString>{
        exchange.ImportAction()->Q()->text(), exchange.ImportAction()->Q()->statusTip(),
        exchange.ExportAction()->Q()->text(), exchange.ExportAction()->Q()->statusTip()};
  };
  const std::vector<QString> before = texts();
  EXPECT_EQ(before,
            (std::vector<QString>{"Import...", "Import palettes from files of other programs",
                                  "Export...", "Export palettes to a file of another program"}));
  MarkingTranslator translator;
  {
    QCoreApplication::installTranslator(&translator);
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    std::vector<QString> marked;
    for (const QString& text : before) marked.push_back(QLatin1Char('<') + text + QLatin1Char('>'));
    EXPECT_EQ(texts(), marked);
    QStringList filters;
    QTimer::singleShot(0, form.get(), [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        filters = dialog->nameFilters();
        dialog->reject();
      }
    });
    exchange.ImportAction()->Execute();
    EXPECT_TRUE(filters.contains(QStringLiteral("<GIMP palette> (*.gpl)")))
        << filters.join(';').toStdString();
  }
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_EQ(texts(), before);
}

}  // namespace
}  // namespace tesmo::testing
