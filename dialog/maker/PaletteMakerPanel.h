// SPDX-License-Identifier: MIT
#pragma once
// The palette maker: a tool panel that makes a palette from a few colour stops, in a chosen
// colour space, optionally in equal perceptual steps or in classes, and adds it to the open
// folder or puts it in place of the chosen palette. While it is shown, the preview, the
// channel graph, the perception panel and the host see the palette being made.
//
// The form owns it; it brings its own switch ("Make", beside "Perception"), its actions
// (ActivateMaker, DoMakePalette "New palette from colours...", DoEditAsStops "Edit as colour
// stops...") and their entries in the palette list's menu.
//
// Its edits are steps of the dialog's one undo history, beside the changes to palettes and
// folders: Ctrl+Z takes back whatever the list menu's "Undo ..." names, wherever the focus
// is. Undone or redone, a step of the panel shows the panel again as it was.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "tools/StopPalette.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace tesmo {

class TAction;
class TMakerStep;
class TPaletteFormPrivate;
class TStopsStrip;

class TPaletteMakerPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPaletteMakerPanel(TPaletteFormPrivate& form);

  // Shows the panel in the tool options box with these stops and name: one undo step when
  // that changes what the panel makes.
  void Start(std::vector<ColourStop> stops, const QString& name);
  // "New palette from colours...": black to white. "Edit as colour stops...": the stops
  // fitted to the active palette in the panel's space, with its name, Equal steps off and no
  // classes, so that the stops make that palette again (within the fit's tolerance); until
  // the recipe is changed the panel's palette is the chosen palette's own words, so Insert
  // or Replace without an edit gives them exactly. A fit that takes longer than a moment
  // shows its progress and can be cancelled, which leaves the panel and the dialog as they
  // were.
  void StartNew();
  void StartFromChoice();
  // How long a fit runs before it shows its progress, in milliseconds (500).
  void SetProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

  // The palette being made, FPaletteSize words.
  std::span<const std::uint32_t> Palette() const { return words_; }
  const PaletteRecipe& Recipe() const { return recipe_; }
  QString Name() const;
  // Whether the preview shows the palette being made: the panel is the tool shown.
  bool Previewing() const;

  // The buttons' work: a new palette at the top of the open folder, or the chosen palette's
  // words and name replaced; each one undo step of the dialog.
  void InsertPalette();
  void ReplaceChoice();

  // Confirm while the panel is shown gives the palette being made: it can when that is the
  // chosen palette already or the open folder can take it (the hint of `confirm` says which;
  // `choiceValid` is whether Confirm could give the chosen palette otherwise). TakeForConfirm
  // puts it in the folder first, as Insert does, and says whether Confirm may go on.
  bool ConfirmEnabled(TAction& confirm, bool choiceValid);
  bool TakeForConfirm();

  // Whether the dialog's next undo (or redo) is an edit of the panel, and that undo or redo.
  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();

  TStopsStrip* Strip() const { return strip_; }
  // Hidden by another tool taking the box, the preview goes back to the chosen palette.
  void setVisible(bool visible) override;
  // As wide as its two rows of controls need for their texts.
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TMakerStep;
  struct State {
    std::vector<ColourStop> stops;
    int selected = 0;
    ColourSpace space = ColourSpace::Srgb;
    bool uniform = false;
    int classes = 0;
  };
  // What the panel holds: the recipe, the name, and the words the recipe stands for while
  // it is the one fitted to them.
  struct Snapshot {
    State state;
    QString name;
    std::shared_ptr<const std::vector<std::uint32_t>> exact;
    State exactRecipe;
  };
  State Current() const;
  Snapshot Snap() const;
  // The same palette comes of both (the selected stop aside).
  static bool SameRecipe(const State& a, const State& b);
  void Retranslate();
  // The fields as wide as their longest value in the font.
  void SizeFields();
  // Shows the panel holding `next`: a step of the dialog's history named `text` when that
  // changes what the panel makes.
  void Begin(const Snapshot& next, const QString& text);
  // Undone or redone: the panel shown as it was (its name too, for a start).
  void Restore(const Snapshot& snapshot, bool withName);
  void Apply(const State& state);
  // The recipe changed: make the palette again and show it. A finished edit is a step of
  // the dialog's history.
  void Changed(bool finished);
  void Remember();
  void ReadControls();
  // The selected stop's place and colour in their fields, and the fields' typed values.
  void ShowSelectedStop();
  void TypedPosition();
  void TypedColour();
  // Fills the tool box's room, and lays the controls out in it for the font.
  void Fit();
  void PlaceControls();
  // What the controls need across for their texts, in pixels.
  struct Widths {
    int label, space, uniform, name, position, colour, classes, insert, replace;
  };
  Widths NeededWidths() const;
  void UpdateButtons();
  // The panel's palette and name are the chosen palette's.
  bool IsChoice() const;

  TPaletteFormPrivate& form_;
  TStopsStrip* strip_ = nullptr;
  QLabel* spaceLabel_ = nullptr;
  QComboBox* space_ = nullptr;
  QCheckBox* uniform_ = nullptr;
  QSpinBox* classes_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* position_ = nullptr;
  QLineEdit* colour_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* replace_ = nullptr;
  QToolButton* switch_ = nullptr;
  TAction* activate_ = nullptr;
  TAction* make_ = nullptr;
  TAction* edit_ = nullptr;

  PaletteRecipe recipe_;
  std::vector<std::uint32_t> words_;
  // The palette whose fitted stops the panel was started with, and the recipe of the fit:
  // while the recipe is that one, these words are the palette made (the fit only comes near
  // them).
  std::shared_ptr<const std::vector<std::uint32_t>> exact_;
  State exactRecipe_;
  // What the panel held at its last step, the step before the next one.
  Snapshot last_;
  // The panel's last step while it may still take more of the same edit (arrow keys moving
  // one stop), by its number.
  int lastStep_ = 0;
  int steps_ = 0;
  // Confirm's own hint, while the panel's stands in its place.
  QString confirmHint_;
  bool confirmHinted_ = false;
  // Room above the strip that keeps its focus ring off the box's caption.
  int ringRoom_ = 0;
  int applying_ = 0;
  int progressDelay_ = 500;
  bool fitting_ = false;
};

}  // namespace tesmo
