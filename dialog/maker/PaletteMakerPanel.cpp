// SPDX-License-Identifier: MIT
#include "dialog/maker/PaletteMakerPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

#include "dialog/form/Action.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/maker/StopsStrip.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteMenu.h"
#include "dialog/toolz/ToolPanels.h"
#include "dialog/undo/UndoHistory.h"
#include "palette/NamesFile.h"

namespace tesmo {

namespace {

constexpr int kMaxUndoStates = 200;
constexpr int kMaxClasses = 1024;
constexpr int kRowHeight = 20;
constexpr int kProgressSteps = 1000;
constexpr int kGap = 3;

bool IsUndoKey(const QKeyEvent& key) {
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

}  // namespace

TPaletteMakerPanel::TPaletteMakerPanel(TPaletteFormPrivate& form) : QWidget(&form.q), form_(form) {
  setObjectName(QStringLiteral("PaletteMakerPanel"));
  setAccessibleName(tr("Palette maker"));
  UseSmallFont(this);

  strip_ = new TStopsStrip(this);
  space_ = new QComboBox(this);
  space_->setObjectName(QStringLiteral("MakerSpaceCombo"));
  space_->setAccessibleName(tr("Colour space"));
  space_->setToolTip(tr("The colour space the stops are interpolated in"));
  for (ColourSpace space : kColourSpaces) {
    space_->addItem(QString::fromUtf8(ColourSpaceCaption(space).data(),
                                      qsizetype(ColourSpaceCaption(space).size())),
                    QString::fromLatin1(ColourSpaceName(space).data(),
                                        qsizetype(ColourSpaceName(space).size())));
  }
  uniform_ = new QCheckBox(tr("Equal steps"), this);
  uniform_->setObjectName(QStringLiteral("MakerUniformCheck"));
  uniform_->setAccessibleName(tr("Equal perceptual steps"));
  uniform_->setToolTip(tr("Space the colours so that every step looks equally large"));
  classes_ = new QSpinBox(this);
  classes_->setObjectName(QStringLiteral("MakerClassesSpin"));
  classes_->setAccessibleName(tr("Number of classes"));
  classes_->setToolTip(tr("Equal bands of one colour each; 0 for a smooth palette"));
  classes_->setRange(0, kMaxClasses);
  classes_->setSpecialValueText(tr("Smooth"));
  classes_->setSuffix(QStringLiteral(" classes"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("MakerNameEdit"));
  name_->setAccessibleName(tr("Palette name"));
  name_->setPlaceholderText(tr("Name"));
  insert_ = new QPushButton(tr("Insert"), this);
  insert_->setObjectName(QStringLiteral("MakerInsertButton"));
  insert_->setAccessibleName(tr("Insert as a new palette"));
  insert_->setToolTip(tr("Add the palette at the top of the open folder"));
  replace_ = new QPushButton(tr("Replace"), this);
  replace_->setObjectName(QStringLiteral("MakerReplaceButton"));
  replace_->setAccessibleName(tr("Replace the chosen palette"));
  replace_->setToolTip(tr("Put the palette and its name in place of the chosen one"));
  // Enter belongs to the stop strip and the name field, not to the dialog's default button.
  for (QPushButton* b : {insert_, replace_}) b->setAutoDefault(false);
  setTabOrder(strip_, space_);
  setTabOrder(space_, uniform_);
  setTabOrder(uniform_, classes_);
  setTabOrder(classes_, name_);
  setTabOrder(name_, insert_);
  setTabOrder(insert_, replace_);
  resize(337, 75);
  PlaceControls();

  connect(strip_, &TStopsStrip::StopsEdited, this, [this](bool finished) { Changed(finished); });
  connect(space_, &QComboBox::currentIndexChanged, this, [this] { Changed(true); });
  connect(uniform_, &QCheckBox::toggled, this, [this] { Changed(true); });
  connect(classes_, &QSpinBox::valueChanged, this, [this](int k) {
    // One class is no palette: the value steps over it, both ways.
    if (k == 1) {
      classes_->setValue(recipe_.classes == 0 ? 2 : 0);
      return;
    }
    Changed(true);
  });
  connect(insert_, &QPushButton::clicked, this, &TPaletteMakerPanel::InsertPalette);
  connect(replace_, &QPushButton::clicked, this, &TPaletteMakerPanel::ReplaceChoice);

  // The switch beside "Perception", and the palette list menu's two entries.
  activate_ =
      form_.ui.ActionList1->Add(QStringLiteral("ActivateMaker"), tr("Make"),
                                tr("Make a palette from colour stops"), QStringLiteral("Toolz"));
  activate_->OnExecute = [this](TAction&, QObject*) {
    // Back to the palette the panel was making, fitted stops and their words included.
    if (!Previewing()) Begin(Current(), name_->text());
  };
  make_ = form_.ui.ActionList1->Add(
      QStringLiteral("DoMakePalette"), tr("New palette from colours..."),
      tr("Make a new palette from colour stops"), QStringLiteral("Do_Verbs"));
  make_->OnExecute = [this](TAction&, QObject*) { StartNew(); };
  edit_ = form_.ui.ActionList1->Add(QStringLiteral("DoEditAsStops"), tr("Edit as colour stops..."),
                                    tr("Edit the chosen palette as a few colour stops"),
                                    QStringLiteral("Do_Verbs"));
  edit_->OnUpdate = [this](TAction& a, QObject*) { a.SetEnabled(form_.q.ChoiceIsValid()); };
  edit_->OnExecute = [this](TAction&, QObject*) { StartFromChoice(); };
  if (QWidget* perception = form_.ui.SpeedButton5) {
    auto* button = new QToolButton(form_.ui.Panel1);
    button->setObjectName(QStringLiteral("SpeedButton6"));
    button->setAutoRaise(true);
    button->setDefaultAction(activate_->Q());
    // A row of its own under the perception switch, as wide and as high (both already sized
    // for the font).
    const QRect r = perception->geometry();
    button->setGeometry(r.x(), r.y() + r.height(), r.width(), r.height());
    button->setAccessibleName(tr("Make a palette from colours"));
  }
  QMenu* menu = form_.PaletteMenu()->Menu();
  menu->addSeparator();
  menu->addAction(make_->Q());
  menu->addAction(edit_->Q());

  hide();
  move(700, 900);
  recipe_.stops = strip_->Stops();
  undo_ = {Current()};
  undoAt_ = 0;
}

QString TPaletteMakerPanel::Name() const {
  return QString::fromStdString(CleanName(name_->text().toStdString()));
}

bool TPaletteMakerPanel::Previewing() const {
  return parentWidget() == form_.ui.ToolzOptBar && !isHidden();
}

void TPaletteMakerPanel::Start(std::vector<ColourStop> stops, const QString& name) {
  State state = Current();
  state.stops = std::move(stops);
  state.selected = 0;
  exact_.clear();
  Begin(state, name);
}

void TPaletteMakerPanel::Begin(const State& state, const QString& name) {
  Apply(state);
  name_->setText(name);
  undo_ = {Current()};
  undoAt_ = 0;
  form_.q.AddToolPanel(this, tr("Make palette"));
  PlaceControls();
  Changed(false);
  strip_->setFocus(Qt::OtherFocusReason);
}

void TPaletteMakerPanel::StartNew() {
  Start({{0, 0x000000}, {1, 0xFFFFFF}}, QString());
}

void TPaletteMakerPanel::StartFromChoice() {
  if (fitting_) return;
  const auto choice = form_.q.ChoicePalette();
  if (choice.empty()) return;
  // A copy: while the progress shows, the dialog's events run, and none of them may take the
  // words from under the fit.
  const auto chosen = choice.first(std::min(choice.size(), std::size_t(form_.q.FPaletteSize)));
  const std::vector<std::uint32_t> words(chosen.begin(), chosen.end());
  const QString name = form_.q.ChoiceName();
  const ColourSpace space = ColourSpace(std::max(0, space_->currentIndex()));

  // A long palette takes seconds to fit: after a moment the progress shows, and Cancel stops
  // the fit before anything has changed.
  QProgressDialog progress(tr("Fitting colour stops to the palette..."), tr("Cancel"), 0,
                           kProgressSteps, &form_.q);
  progress.setObjectName(QStringLiteral("MakerFitProgress"));
  progress.setWindowTitle(tr("Edit as colour stops"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(progressDelay_);
  // Gone with the fit; reset at the end it would forget a Cancel pressed at the last moment.
  progress.setAutoReset(false);
  progress.setValue(0);
  StopsFit fit;
  fitting_ = true;
  const auto unmark = qScopeGuard([this] { fitting_ = false; });
  try {
    fit = FitStops(words, space, kDefaultFitTolerance, kMaxFittedStops, [&](double done) {
      const int value = static_cast<int>(std::lround(done * kProgressSteps));
      // Shown, the dialog runs the events only when its value moves; Cancel must be heard
      // while one stop's search creeps along too.
      if (value == progress.value() && progress.isVisible()) {
        QCoreApplication::processEvents();
      } else {
        progress.setValue(value);
      }
      return !progress.wasCanceled();
    });
  } catch (const StopsFitCancelled&) {
    return;
  }
  // Options left from the last palette would make another palette of these stops: Equal
  // steps re-spaces it, classes band it, both under the chosen palette's own name.
  State state = Current();
  state.stops = std::move(fit.stops);
  state.selected = 0;
  state.space = space;
  state.uniform = false;
  state.classes = 0;
  Apply(state);
  exact_ = words;
  exactRecipe_ = Current();
  Begin(exactRecipe_, name);
}

TPaletteMakerPanel::State TPaletteMakerPanel::Current() const {
  return {strip_->Stops(), strip_->Selected(), ColourSpace(std::max(0, space_->currentIndex())),
          uniform_->isChecked(), classes_->value()};
}

bool TPaletteMakerPanel::SameRecipe(const State& a, const State& b) {
  return a.stops == b.stops && a.space == b.space && a.uniform == b.uniform &&
         a.classes == b.classes;
}

void TPaletteMakerPanel::Apply(const State& state) {
  ++applying_;
  strip_->SetStops(state.stops, state.selected);
  space_->setCurrentIndex(static_cast<int>(state.space));
  uniform_->setChecked(state.uniform);
  classes_->setValue(state.classes);
  --applying_;
}

void TPaletteMakerPanel::ReadControls() {
  recipe_.stops = strip_->Stops();
  recipe_.space = ColourSpace(std::max(0, space_->currentIndex()));
  recipe_.uniform = uniform_->isChecked();
  recipe_.classes = classes_->value() >= 2 ? classes_->value() : 0;
}

void TPaletteMakerPanel::Changed(bool finished) {
  if (applying_ > 0) return;
  ReadControls();
  words_.resize(std::size_t(std::clamp(form_.q.FPaletteSize, 1, kMaxPaletteSize)));
  if (exact_.size() == words_.size() && SameRecipe(Current(), exactRecipe_)) {
    // Unedited, or edited back, fitted stops stand for the palette they were fitted to: its
    // words, not the fit's near copy, are what Insert and Replace give.
    words_ = exact_;
  } else {
    try {
      MakePalette(recipe_, words_);
    } catch (const StopsError&) {
      // The strip never makes such stops; keep the last palette rather than show nonsense.
    }
  }
  strip_->SetPreview(words_);
  if (Previewing()) form_.q.ShowChoice({});
  if (finished) Remember();
  UpdateButtons();
}

void TPaletteMakerPanel::Remember() {
  const State now = Current();
  if (SameRecipe(now, undo_[std::size_t(undoAt_)])) return;
  undo_.resize(std::size_t(undoAt_ + 1));
  undo_.push_back(now);
  if (static_cast<int>(undo_.size()) > kMaxUndoStates) undo_.erase(undo_.begin());
  undoAt_ = static_cast<int>(undo_.size()) - 1;
}

void TPaletteMakerPanel::Undo() {
  if (!CanUndo()) return;
  Apply(undo_[std::size_t(--undoAt_)]);
  Changed(false);
}

void TPaletteMakerPanel::Redo() {
  if (!CanRedo()) return;
  Apply(undo_[std::size_t(++undoAt_)]);
  Changed(false);
}

void TPaletteMakerPanel::UpdateButtons() {
  insert_->setEnabled(form_.q.FOpenFolder != nullptr);
  replace_->setEnabled(form_.q.ChoiceIsValid());
}

void TPaletteMakerPanel::InsertPalette() {
  TFolderItem* folder = form_.q.FOpenFolder;
  if (folder == nullptr || words_.empty()) return;
  TUndoHistory& history = form_.History();
  const int rows = history.RowCount(folder);
  TViewState before = TViewState::Capture(form_, history);
  form_.q.InsertPalette(form_.q.AddFolder(QString()), words_, Name());
  if (history.RowCount(folder) == rows) return;  // the folder refused it, and said so
  // The new palette becomes the choice, as a pasted one does.
  form_.PalListSelection->clearSelection();
  form_.q.SelectPalette(0, true);
  form_.PalListSelection->setCurrentIndex(form_.q.PalList->index(0), QItemSelectionModel::NoUpdate);
  form_.ui.PalListView->scrollTo(form_.q.PalList->index(0));
  history.PushInserted(QStringLiteral("Make palette"), folder, rows, std::move(before));
  UpdateButtons();
}

void TPaletteMakerPanel::ReplaceChoice() {
  if (!form_.q.ChoiceIsValid() || words_.empty()) return;
  TFolderItem* folder = form_.q.FChoiceFolder;
  const int row = form_.q.FChoiceIndex;
  auto step = form_.History().RowsBefore(QStringLiteral("Replace palette"), folder, {row});
  const auto target = form_.q.ChoicePalette();
  std::copy_n(words_.begin(), std::min(target.size(), words_.size()), target.begin());
  if (folder == form_.q.FOpenFolder) {
    form_.q.PalList->SetName(row, Name());
  } else if (folder->Data != nullptr) {
    folder->Data->Names.Set(std::size_t(row), Name().toStdString());
  }
  form_.q.ChoiceChanged(true);
  if (step) form_.History().Push(std::move(step));
}

bool TPaletteMakerPanel::event(QEvent* event) {
  // Ctrl+Z and its kin are the panel's own while it has the focus (the name field keeps its
  // own text undo), not the dialog's.
  if (event->type() == QEvent::ShortcutOverride && IsUndoKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void TPaletteMakerPanel::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    Undo();
    return;
  }
  if (event->matches(QKeySequence::Redo) ||
      event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
    Redo();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TPaletteMakerPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

void TPaletteMakerPanel::setVisible(bool visible) {
  const bool was = Previewing();
  QWidget::setVisible(visible);
  // Another tool took the box: the preview goes back to the chosen palette.
  if (was && !visible) form_.q.ValidateSel();
}

void TPaletteMakerPanel::PlaceControls() {
  const int w = width();
  const int h = height();
  // Two rows of controls at the bottom; the stop strip takes the rest.
  const int second = h - kRowHeight;
  const int first = second - kRowHeight - kGap / 2;
  strip_->setGeometry(0, 0, w, std::max(16, first - kGap));
  const int spaceWidth = w * 30 / 100;
  const int uniformWidth = w * 27 / 100;
  space_->setGeometry(0, first, spaceWidth, kRowHeight);
  uniform_->setGeometry(spaceWidth + kGap, first, uniformWidth, kRowHeight);
  classes_->setGeometry(spaceWidth + uniformWidth + 2 * kGap, first,
                        w - spaceWidth - uniformWidth - 2 * kGap, kRowHeight);
  const int buttonWidth = w * 22 / 100;
  name_->setGeometry(0, second, w - 2 * (buttonWidth + kGap), kRowHeight);
  insert_->setGeometry(w - 2 * buttonWidth - kGap, second, buttonWidth, kRowHeight);
  replace_->setGeometry(w - buttonWidth, second, buttonWidth, kRowHeight);
}

}  // namespace tesmo
