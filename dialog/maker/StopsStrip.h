// SPDX-License-Identifier: MIT
#pragma once
// The strip of colour stops of the palette maker: the palette being made drawn as a strip,
// with a handle under it for every stop. Click to add a stop with the colour there, drag a
// handle to move it, drag it off the strip (or Delete) to remove it, double click (or Enter)
// to pick its colour; the arrow keys move the selected stop, Up and Down choose another,
// Insert adds one halfway to the next. The right button offers "Colour...", "Hard edge" and
// "Delete".

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/StopPalette.h"

class QColorDialog;
class QMenu;

namespace tesmo {

class TStopsStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TStopsStrip(QWidget* parent = nullptr);

  const std::vector<ColourStop>& Stops() const { return stops_; }
  // Replaces the stops (at least two, positions not decreasing) without announcing it.
  void SetStops(std::vector<ColourStop> stops, int selected = 0);
  int Selected() const { return selected_; }
  void Select(int index);
  // The palette the stops make, drawn in the strip (and the colour a click there takes).
  void SetPreview(std::span<const std::uint32_t> words);

  // Edits the user can make, also from code.
  void AddStopAt(double position);
  void MoveSelected(double position);
  void SetSelectedColour(std::uint32_t colour);
  void DeleteSelected();
  // Splits the selected stop into two at its place, or joins a hard edge back into one.
  void ToggleHardEdge();
  bool SelectedIsHardEdge() const;
  // Opens the colour dialog ("MakerColourDialog") for the selected stop; it does not block.
  void PickColour();

  // Whether the edit being announced comes of a key pressed in the strip (an arrow moving the
  // selected stop, say), which the panel's history takes as one step while it repeats.
  bool EditingByKey() const { return byKey_ > 0; }

  // Where stop i's handle is drawn, and the position under a point.
  QRect HandleRect(int index) const;
  double PositionAt(int x) const;
  int XOf(double position) const;

 signals:
  // The stops changed; `finished` is false while a drag goes on (one undo step per drag).
  void StopsEdited(bool finished);
  void SelectionChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  int HandleAt(QPoint at) const;
  std::uint32_t ColourAt(double position) const;
  void Describe();
  void Edited(bool finished);

  std::vector<ColourStop> stops_;
  int selected_ = 0;
  std::vector<std::uint32_t> preview_;
  // The drag under way: the stop, and whether it is off the strip (removed on release).
  int dragging_ = -1;
  bool dragOff_ = false;
  bool dragMoved_ = false;
  int byKey_ = 0;
  QPointer<QColorDialog> colourDialog_;
};

}  // namespace tesmo
