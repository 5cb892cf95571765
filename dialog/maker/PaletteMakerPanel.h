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

#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/StopPalette.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tesmo {

class TAction;
class TPaletteFormPrivate;
class TStopsStrip;

class TPaletteMakerPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPaletteMakerPanel(TPaletteFormPrivate& form);

  // Shows the panel in the tool options box with these stops and name (its own undo
  // history starts afresh).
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

  // The panel's own history of stop edits (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y while it has the
  // focus).
  bool CanUndo() const { return undoAt_ > 0; }
  bool CanRedo() const { return undoAt_ + 1 < static_cast<int>(undo_.size()); }
  void Undo();
  void Redo();

  TStopsStrip* Strip() const { return strip_; }
  // Hidden by another tool taking the box, the preview goes back to the chosen palette.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct State {
    std::vector<ColourStop> stops;
    int selected = 0;
    ColourSpace space = ColourSpace::Srgb;
    bool uniform = false;
    int classes = 0;
  };
  State Current() const;
  // The same palette comes of both (the selected stop aside).
  static bool SameRecipe(const State& a, const State& b);
  // Shows the panel with this state and name, its history afresh.
  void Begin(const State& state, const QString& name);
  void Apply(const State& state);
  // The recipe changed: make the palette again and show it. A finished edit is a step of
  // the panel's history.
  void Changed(bool finished);
  void Remember();
  void ReadControls();
  void PlaceControls();
  void UpdateButtons();

  TPaletteFormPrivate& form_;
  TStopsStrip* strip_;
  QComboBox* space_;
  QCheckBox* uniform_;
  QSpinBox* classes_;
  QLineEdit* name_;
  QPushButton* insert_;
  QPushButton* replace_;
  TAction* activate_ = nullptr;
  TAction* make_ = nullptr;
  TAction* edit_ = nullptr;

  PaletteRecipe recipe_;
  std::vector<std::uint32_t> words_;
  // The palette whose fitted stops the panel was started with, and the recipe of the fit:
  // while the recipe is that one, these words are the palette made (the fit only comes near
  // them).
  std::vector<std::uint32_t> exact_;
  State exactRecipe_;
  std::vector<State> undo_;
  int undoAt_ = -1;
  int applying_ = 0;
  int progressDelay_ = 500;
  bool fitting_ = false;
};

}  // namespace tesmo
