// SPDX-License-Identifier: MIT
#pragma once
// What the clipboard offers the paste commands, and the reading of its text as palettes.
//
// A change of the clipboard costs nothing here: it only makes what was known stale. The next
// question looks again, and a look reads no more than the start of the text. The text is read
// in full only by a paste, once, keeping only as many palettes as the paste has room for; a
// read that takes more than a moment shows a progress dialog whose Cancel stops it.

#include <QObject>
#include <cstddef>

#include "formats/SmartPaste.h"

class QWidget;

namespace tesmo {

class TClipboardText : public QObject {
  Q_OBJECT

 public:
  // `owner` is the window the progress dialog stands over.
  explicit TClipboardText(QWidget* owner);

  // Whether the clipboard holds a picture, or text that looks like palettes. Either looks at
  // the clipboard if it changed since the last look.
  bool HasPicture();
  bool HasPalettes();

  // Reads the clipboard's text as palettes of `size` words, keeping the first `most`.
  formats::PastedText Read(int size, std::size_t most);

  // How long a read runs before its progress dialog shows, in milliseconds.
  void SetMomentMs(int ms) { momentMs_ = ms; }
  // Looks at and reads of the clipboard so far, for tests.
  int Looks() const { return looks_; }
  int Reads() const { return reads_; }

 private:
  void LookIfChanged();

  QWidget* owner_;
  bool changed_ = true;
  bool picture_ = false;
  bool palettes_ = false;
  int momentMs_ = 400;
  int looks_ = 0;
  int reads_ = 0;
};

}  // namespace tesmo
