// SPDX-License-Identifier: MIT
#pragma once
// The order in which Tab walks the dialog's controls: the search field and its matches, the
// palette list, the folder list, the preview of the choice and its options, confirm and exit,
// the command tool bars, then the tool area (its bands, the channel options and the tool panel
// shown). Controls the window does not show (parked panels, the tool area of the compact
// window, the matches without a search) are hidden, so Tab passes them by; this class only
// puts the shown ones in a sensible order.

#include <QObject>
#include <vector>

class QWidget;

namespace tesmo {

class TPaletteFormPrivate;

class TFocusChain : public QObject {
  Q_OBJECT

 public:
  explicit TFocusChain(TPaletteFormPrivate& form);

  // Puts the form's controls in Tab order again; call after controls came or moved (a tool
  // panel placed, a band added).
  void Rebuild();
  // The controls Tab may reach, in order, whether shown now or not.
  std::vector<QWidget*> Order() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TPaletteFormPrivate& form_;
  bool rebuildPosted_ = false;
};

}  // namespace tesmo
