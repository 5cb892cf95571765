// SPDX-License-Identifier: MIT
// The smallest host of the palette picker: create the component, set it up, let the user
// pick a palette, and read it back at the length the host needs.
//
//   embed_example                  opens the dialog and prints the chosen palette's ends
//   embed_example --self-test DIR  confirms DIR's "Classic/gray" without a person (a directory
//                                  the tool's `samples` command wrote)
//
// A host needs the component only: its properties, Execute, its signals and ReadChoice.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

#include "component/TesmoDialog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool selfTest = argc > 2 && std::strcmp(argv[1], "--self-test") == 0;

  tesmo::TTesmoDialog picker;
  picker.SetCaption(QStringLiteral("Pick a colour map"));
  picker.SetPalettePath(selfTest ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Palettes"));
  picker.SetPaletteSize(256);
  picker.SetbShowToolz(false);
  picker.SetupForm();  // created in code, so the host sets it up itself

  if (selfTest) {
    // Plays the user: the dialog opens on the palette named, and the user confirms it.
    picker.SetCurrentPalette(QStringLiteral("Classic/gray"));
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->accept();
    });
  }

  if (!picker.Execute()) {
    std::puts("no palette chosen");
    return selfTest ? 1 : 0;
  }
  // 1000 entries for the host's own colour table, in the platform's colour order.
  std::vector<std::uint32_t> lut;
  picker.ReadChoice(lut, 1000, /*swapRB=*/false);
  std::printf("chose %zu colours: first %06X, last %06X\n", lut.size(), unsigned(lut.front()),
              unsigned(lut.back()));
  return 0;
}
