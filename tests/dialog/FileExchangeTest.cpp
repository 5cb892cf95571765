// Palettes from clipboard text and from other programs' files, in the dialog.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <fstream>

#include "dialog/NoFlickerListView.h"
#include "dialog/PaletteFileExchange.h"
#include "support/FormFixture.h"

namespace tesmo::testing {
namespace {

class FileExchange : public FormFixture {
 protected:
  void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
  std::vector<QString> ListNames() const {
    std::vector<QString> names;
    for (int i = 0; i < form->PalList->Count(); ++i) names.push_back(form->PalList->Item(i)->Name);
    return names;
  }
};

TEST_F(FileExchange, PasteReadsPaletteTextAndStaysOffForOtherText) {
  OpenFolderA({1}, {});
  SetText(QStringLiteral("#ff0000\n#00ff00\n"));
  form->DoPaste->Update();
  ASSERT_TRUE(form->DoPaste->Enabled());
  form->DoFullPaste->Execute();
  ASSERT_EQ(form->PalList->Count(), 2);
  // Two colours resampled to the palette length: first half red, second half green.
  EXPECT_EQ(form->PalList->Item(0)->Data[0], 0xFF0000u);
  EXPECT_EQ(form->PalList->Item(0)->Data[kWidth - 1], 0x00FF00u);

  // What "Copy data as..." puts on the clipboard pastes back word for word.
  form->PalListSelection->clearSelection();
  form->SelectPalette(1, true);
  Deliver();
  const std::string exported = form->ExportSelection(0);
  SetText(QString::fromStdString(exported));
  form->DoFullPaste->Execute();
  ASSERT_EQ(form->PalList->Count(), 3);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 0xFF0000u, 1}));

  SetText(QStringLiteral("just some words"));
  form->DoPaste->Update();
  EXPECT_FALSE(form->DoPaste->Enabled());
}

TEST_F(FileExchange, ImportMakesAFolderPerFileAndExportWritesTheSelection) {
  Open();
  const std::string gpl = (dir.Path() / "warm.gpl").string();
  std::ofstream(gpl) << "GIMP Palette\nName: Warm\n#\n255 0 0 red\n255 255 0 yellow\n";
  const std::string bad = (dir.Path() / "bad.gpl").string();
  std::ofstream(bad) << "GIMP Palette\n1 two 3\n";
  TPaletteFileExchange& exchange = *form->FileExchange();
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
  EXPECT_EQ(form->FileExchange()->InsertFiles({QString::fromStdString(csv)}, 1), 1);
  EXPECT_EQ(ListHeads(), (std::vector<std::uint32_t>{1, 0x0000FFu, 2}));
  EXPECT_EQ(ListNames()[1], QStringLiteral("two"));
}

}  // namespace
}  // namespace tesmo::testing
