// SPDX-License-Identifier: MIT
#pragma once
// The two built-in tool panels: direct edit (Panel2) and bands (Panel3), with their
// controls at their design places. Their work is wired by the tools themselves.

#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tesmo {

// The small font of the form's boxes and panels: a point smaller than `base`, never below
// kSmallestPointSize.
inline constexpr double kSmallestPointSize = 7.0;
QFont SmallFont(const QFont& base);

// Gives a widget (and its children) the small font of the application's font, and keeps it
// so when the application's font changes.
void UseSmallFont(QWidget* widget);

// How much larger than designed the form's controls are made for the application's font `app`:
// 1 for the desktop font the form was designed for (9 points, its boxes 8) and for smaller
// ones, more for larger fonts, so that every caption keeps the room the design gave it.
double DesignScale(const QFont& app);

// Design positions and lengths made `scale` times larger. Rectangles are scaled by their
// edges, so that controls the design sets side by side stay side by side, never overlapping.
class TDesignScale {
 public:
  explicit TDesignScale(double scale = 1.0) : scale_(scale) {}
  double Factor() const { return scale_; }
  int operator()(int length) const;
  QRect Rect(int x, int y, int width, int height) const;

 private:
  double scale_;
};

// A tool panel: its texts are set by `retranslate`, run again when the language changes, and
// its controls placed by `arrange` for a room as wide as the panel and `height` high (the
// design's room is `width` wide). Given less height (a box whose caption is taller than
// designed), they move up into their top margin, and what begins at the top becomes shorter.
// The panel asks for the least width at which its texts stand whole, apart from each other.
class TToolPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TToolPanel(QWidget* parent = nullptr);
  void SetRetranslate(std::function<void()> retranslate);
  void SetArrange(std::function<void(int width)> arrange, int width, int height);
  // Places the controls anew for the texts they show now.
  void Rearrange();
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ArrangeAt(int width);
  bool Fits(int width) const;
  void Place();
  std::function<void()> retranslate_;
  std::function<void(int)> arrange_;
  int designWidth_ = 0;
  int roomHeight_ = 0;
  int neededWidth_ = 0;
  std::vector<std::pair<QWidget*, QRect>> places_;
};

namespace Ui {

// The direct edit panel ("Panel2").
struct TDirectEditPanel {
  QWidget* Panel2 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;           // "Use": the two paint modes
  QRadioButton* RadioGroup1Points = nullptr;  // "Points": a stroke paints single points
  QRadioButton* RadioGroup1Lines = nullptr;   // "Lines": a stroke paints lines
  QPushButton* PPUndoButton = nullptr;        // takes the last stroke back, for a while
  QLabel* StaticText2 = nullptr;              // the hint under the buttons
  void setupUi(QWidget* parent, const TDesignScale& d);
  // Sets the panel's texts in the language of the translators installed now; the undo button
  // keeps the caption its countdown gives it while it shows.
  void Retranslate() const;
  // Places the controls in a room `width` wide: at their design places where the texts fit,
  // the hint beside the modes on as many lines as it takes where it does not.
  void Arrange(const TDesignScale& d, int width) const;
};

// The bands panel ("Panel3").
struct TBandsPanel {
  QWidget* Panel3 = nullptr;
  QCheckBox* BandsActiveCheckBox = nullptr;  // "Active": previews while checked
  QSlider* TrackBar1 = nullptr;              // amplitude
  QSlider* TrackBar2 = nullptr;              // frequency
  QSlider* TrackBar3 = nullptr;              // phase
  QLineEdit* Edit1 = nullptr;                // "A="
  QLineEdit* Edit2 = nullptr;                // "@w="
  QLineEdit* Edit3 = nullptr;                // "@t="
  QWidget* UpDown1 = nullptr;                // Edit1's spin buttons (UpDown1Up, UpDown1Down)
  QWidget* UpDown2 = nullptr;                // Edit2's spin buttons
  QWidget* UpDown3 = nullptr;                // Edit3's spin buttons
  QLabel* Label3 = nullptr;                  // the formula "c' = c + Asin(wx+t)"
  QLabel* Label4 = nullptr;                  // "@w="
  QLabel* Label5 = nullptr;                  // "A="
  QLabel* Label6 = nullptr;                  // "0", the amplitude bar's bottom
  QLabel* Label7 = nullptr;                  // "255 pixels", the amplitude bar's top
  QLabel* Label8 = nullptr;                  // "@t="
  QLabel* Label9 = nullptr;                  // "2Pi", the phase bar's right end
  QLabel* Label10 = nullptr;                 // "0", the phase bar's left end
  QLabel* Label11 = nullptr;                 // "@=Pi/1000", the unit of the angles
  QPushButton* Button1 = nullptr;            // "Confirm"
  QPushButton* Button2 = nullptr;            // "Cancel"
  void setupUi(QWidget* parent, const TDesignScale& d);
  // Sets the panel's texts in the language of the translators installed now.
  void Retranslate() const;
  // Places the controls in a room `width` wide: the design's places spread across it, the
  // texts against their fields and bars as wide as they are.
  void Arrange(const TDesignScale& d, int width) const;
};

}  // namespace Ui

QWidget* CreateDirectEditPanel(QWidget* parent, TDesignScale d = TDesignScale());
QWidget* CreateBandsPanel(QWidget* parent, TDesignScale d = TDesignScale());

}  // namespace tesmo
