// SPDX-License-Identifier: MIT
#include "dialog/maker/PaletteMakerPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <cmath>

#include "dialog/form/Action.h"
#include "dialog/form/FocusRing.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/maker/StopsStrip.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteMenu.h"
#include "dialog/toolz/ToolPanels.h"
#include "dialog/undo/UndoCommands.h"
#include "dialog/undo/UndoHistory.h"
#include "palette/NamesFile.h"

namespace tesmo {

namespace {

constexpr int kMaxClasses = 1024;
constexpr int kProgressSteps = 1000;
constexpr int kGap = 3;

// The colour spaces' captions as the tools library spells them, marked for translation.
[[maybe_unused]] constexpr const char* kSpaceCaptions[] = {
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "sRGB"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "Linear light"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "HSV"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "CIELAB"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "CIELCh"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "Oklab"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "Oklch"),
    QT_TRANSLATE_NOOP("tesmo::TPaletteMakerPanel", "Diverging (Msh)")};

QString Hex(std::uint32_t colour) {
  return QStringLiteral("#%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

bool IsUndoKey(const QKeyEvent& key) {
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

// A stop's place as the position field shows it: percent, one decimal.
QString Percent(double position) {
  return QString::number(position * 100, 'f', 1);
}

}  // namespace

// An edit of the panel as a step of the dialog's history: what the panel held before it and
// after it.
class TMakerStep : public TUndoStep {
 public:
  using Snapshot = TPaletteMakerPanel::Snapshot;
  TMakerStep(QString text, Snapshot before, Snapshot after, bool names, int number, int stop)
      : TUndoStep(std::move(text)),
        before_(std::move(before)),
        after_(std::move(after)),
        names_(names),
        number_(number),
        stop_(stop) {}
  std::size_t Bytes() const override {
    std::size_t bytes = TUndoStep::Bytes() + sizeof(*this) - sizeof(TUndoStep);
    for (const Snapshot* s : {&before_, &after_}) {
      bytes += (s->state.stops.size() + s->exactRecipe.stops.size()) * sizeof(ColourStop) +
               std::size_t(s->name.size()) * sizeof(QChar);
      if (s->exact) bytes += s->exact->size() * sizeof(std::uint32_t);
    }
    return bytes;
  }
  int Number() const { return number_; }
  // The stop an arrow key moved, or -1 when the step is another edit.
  int MovedStop() const { return stop_; }
  void Extend(Snapshot after) { after_ = std::move(after); }

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory&) override {
    if (form.PaletteMaker() != nullptr) form.PaletteMaker()->Restore(before_, names_);
  }
  void Again(TPaletteFormPrivate& form, TUndoHistory&) override {
    if (form.PaletteMaker() != nullptr) form.PaletteMaker()->Restore(after_, names_);
  }

 private:
  Snapshot before_;
  Snapshot after_;
  bool names_;
  int number_;
  int stop_;
};

namespace {

const TMakerStep* StepOf(const TUndoStep* step) {
  return dynamic_cast<const TMakerStep*>(step);
}

}  // namespace

TPaletteMakerPanel::TPaletteMakerPanel(TPaletteFormPrivate& form) : QWidget(&form.q), form_(form) {
  setObjectName(QStringLiteral("PaletteMakerPanel"));
  UseSmallFont(this);

  strip_ = new TStopsStrip(this);
  spaceLabel_ = new QLabel(this);
  spaceLabel_->setObjectName(QStringLiteral("MakerSpaceLabel"));
  space_ = new QComboBox(this);
  space_->setObjectName(QStringLiteral("MakerSpaceCombo"));
  spaceLabel_->setBuddy(space_);
  for (ColourSpace space : kColourSpaces)
    space_->addItem(QString(), QString::fromLatin1(ColourSpaceName(space).data(),
                                                   qsizetype(ColourSpaceName(space).size())));
  uniform_ = new QCheckBox(this);
  uniform_->setObjectName(QStringLiteral("MakerUniformCheck"));
  classes_ = new QSpinBox(this);
  classes_->setObjectName(QStringLiteral("MakerClassesSpin"));
  classes_->setRange(0, kMaxClasses);
  position_ = new QLineEdit(this);
  position_->setObjectName(QStringLiteral("MakerStopPositionEdit"));
  position_->setAlignment(Qt::AlignRight);
  colour_ = new QLineEdit(this);
  colour_->setObjectName(QStringLiteral("MakerStopColourEdit"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("MakerNameEdit"));
  insert_ = new QPushButton(this);
  insert_->setObjectName(QStringLiteral("MakerInsertButton"));
  replace_ = new QPushButton(this);
  replace_->setObjectName(QStringLiteral("MakerReplaceButton"));
  // Enter belongs to the stop strip and the text fields, not to the dialog's default button.
  for (QPushButton* b : {insert_, replace_}) b->setAutoDefault(false);

  // As they stand: the strip, then row by row.
  setTabOrder(strip_, space_);
  setTabOrder(space_, uniform_);
  setTabOrder(uniform_, name_);
  setTabOrder(name_, position_);
  setTabOrder(position_, colour_);
  setTabOrder(colour_, classes_);
  setTabOrder(classes_, insert_);
  setTabOrder(insert_, replace_);
  resize(337, 75);

  connect(strip_, &TStopsStrip::StopsEdited, this, [this](bool finished) { Changed(finished); });
  connect(strip_, &TStopsStrip::SelectionChanged, this, [this] {
    // Another stop chosen, nothing else: an undo of the next edit comes back to it.
    if (strip_->Stops() == last_.state.stops) last_.state.selected = strip_->Selected();
    ShowSelectedStop();
  });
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
  position_->installEventFilter(this);
  colour_->installEventFilter(this);
  connect(position_, &QLineEdit::editingFinished, this, &TPaletteMakerPanel::TypedPosition);
  connect(colour_, &QLineEdit::editingFinished, this, &TPaletteMakerPanel::TypedColour);
  connect(insert_, &QPushButton::clicked, this, &TPaletteMakerPanel::InsertPalette);
  connect(replace_, &QPushButton::clicked, this, &TPaletteMakerPanel::ReplaceChoice);

  // The switch beside "Perception", and the palette list menu's two entries.
  activate_ = form_.ui.ActionList1->Add(QStringLiteral("ActivateMaker"), QString(), QString(),
                                        QStringLiteral("Toolz"));
  activate_->OnExecute = [this](TAction&, QObject*) {
    // Back to the palette the panel was making, fitted stops and their words included.
    if (!Previewing()) Begin(Snap(), QString());
  };
  make_ = form_.ui.ActionList1->Add(QStringLiteral("DoMakePalette"), QString(), QString(),
                                    QStringLiteral("Do_Verbs"));
  make_->OnExecute = [this](TAction&, QObject*) { StartNew(); };
  edit_ = form_.ui.ActionList1->Add(QStringLiteral("DoEditAsStops"), QString(), QString(),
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
    switch_ = button;
  }
  QMenu* menu = form_.PaletteMenu()->Menu();
  menu->addSeparator();
  menu->addAction(make_->Q());
  menu->addAction(edit_->Q());
  Retranslate();

  hide();
  move(700, 900);
  recipe_.stops = strip_->Stops();
  last_ = Snap();
  ShowSelectedStop();
}

void TPaletteMakerPanel::Retranslate() {
  setAccessibleName(tr("Palette maker"));
  spaceLabel_->setText(tr("Space"));
  // A screen reader names a combo box by its text, not by its label.
  space_->setAccessibleName(spaceLabel_->text());
  space_->setToolTip(tr("The colour space the stops are interpolated in"));
  for (std::size_t i = 0; i < kColourSpaces.size(); ++i) {
    const std::string_view caption = ColourSpaceCaption(kColourSpaces[i]);
    space_->setItemText(int(i), tr(std::string(caption).c_str()));
  }
  uniform_->setText(tr("Equal steps"));
  uniform_->setAccessibleName(tr("Equal perceptual steps"));
  uniform_->setToolTip(tr("Space the colours so that every step looks equally large"));
  classes_->setAccessibleName(tr("Number of classes"));
  classes_->setToolTip(tr("Equal bands of one colour each; 0 for a smooth palette"));
  classes_->setSpecialValueText(tr("Smooth"));
  classes_->setSuffix(tr(" classes"));
  position_->setAccessibleName(tr("Stop position"));
  position_->setToolTip(
      tr("Where the selected stop stands, in percent; it stays between its neighbours"));
  colour_->setAccessibleName(tr("Stop colour"));
  colour_->setToolTip(tr("The selected stop's colour, as #rrggbb"));
  name_->setAccessibleName(tr("Palette name"));
  name_->setPlaceholderText(tr("Name"));
  insert_->setText(tr("Insert"));
  insert_->setAccessibleName(tr("Insert as a new palette"));
  insert_->setToolTip(tr("Add the palette at the top of the open folder"));
  replace_->setText(tr("Replace"));
  replace_->setAccessibleName(tr("Replace the chosen palette"));
  replace_->setToolTip(tr("Put the palette and its name in place of the chosen one"));
  activate_->Q()->setText(tr("Make"));
  activate_->Q()->setToolTip(tr("Make a palette from colour stops"));
  make_->Q()->setText(tr("New palette from colours..."));
  make_->Q()->setToolTip(tr("Make a new palette from colour stops"));
  edit_->Q()->setText(tr("Edit as colour stops..."));
  edit_->Q()->setToolTip(tr("Edit the chosen palette as a few colour stops"));
  if (switch_ != nullptr) switch_->setAccessibleName(tr("Make a palette from colours"));
  if (Previewing()) {
    form_.ui.ToolzOptBar->setTitle(tr("Make palette"));
    form_.ui.ToolzOptBar->setAccessibleName(tr("Make palette"));
  }
  SizeFields();
}

void TPaletteMakerPanel::SizeFields() {
  if (position_ == nullptr) return;  // the font is set before the fields are there
  const QFontMetrics metrics(font());
  const int frame =
      2 * (style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, position_) + 3);
  position_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("100.0")) + frame + 4);
  colour_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("#dddddd")) + frame + 4);
  name_->setMinimumWidth(metrics.horizontalAdvance(name_->placeholderText()) + frame + 4);
  PlaceControls();
}

void TPaletteMakerPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && position_ != nullptr) Retranslate();
  if (event->type() == QEvent::FontChange) SizeFields();
}

QString TPaletteMakerPanel::Name() const {
  return QString::fromStdString(CleanName(name_->text().toStdString()));
}

bool TPaletteMakerPanel::Previewing() const {
  return parentWidget() == form_.ui.ToolzOptBar && !isHidden();
}

void TPaletteMakerPanel::Start(std::vector<ColourStop> stops, const QString& name) {
  Snapshot next = Snap();
  next.state.stops = std::move(stops);
  next.state.selected = 0;
  next.name = name;
  next.exact.reset();
  Begin(next, tr("New palette from colours"));
}

void TPaletteMakerPanel::Begin(const Snapshot& next, const QString& text) {
  const Snapshot before = Snap();
  Restore(next, true);
  // Starting afresh is a step of its own only when the panel makes another palette now; the
  // recipe it held is one undo away.
  const bool sameWords = (before.exact == nullptr) == (next.exact == nullptr) &&
                         (before.exact == nullptr || *before.exact == *next.exact);
  if (!text.isEmpty() &&
      !(SameRecipe(before.state, last_.state) && before.name == last_.name && sameWords)) {
    TUndoHistory& history = form_.History();
    auto step = std::make_unique<TMakerStep>(text, before, last_, true, ++steps_, -1);
    step->before = TViewState::Capture(form_, history);
    history.Push(std::move(step));
    lastStep_ = 0;
  }
  strip_->setFocus(Qt::OtherFocusReason);
}

void TPaletteMakerPanel::Restore(const Snapshot& snapshot, bool withName) {
  Apply(snapshot.state);
  if (withName) name_->setText(snapshot.name);
  exact_ = snapshot.exact;
  exactRecipe_ = snapshot.exactRecipe;
  if (!Previewing()) form_.q.AddToolPanel(this, tr("Make palette"));
  Fit();
  Changed(false);
  last_ = Snap();
  lastStep_ = 0;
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
  auto words = std::make_shared<const std::vector<std::uint32_t>>(chosen.begin(), chosen.end());
  const QString name = form_.q.ChoiceName();
  const ColourSpace space = ColourSpace(std::max(0, space_->currentIndex()));

  // A long palette takes seconds to fit: after a moment the progress shows, and Cancel stops
  // the fit before anything has changed.
  // Made without a button text, its Cancel button keeps Qt's own (translated) one.
  QProgressDialog progress(&form_.q);
  progress.setLabelText(tr("Fitting colour stops to the palette..."));
  progress.setRange(0, kProgressSteps);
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
    fit = FitStops(*words, space, kDefaultFitTolerance, kMaxFittedStops, [&](double done) {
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
  Snapshot next = Snap();
  next.state.stops = std::move(fit.stops);
  next.state.selected = 0;
  next.state.space = space;
  next.state.uniform = false;
  next.state.classes = 0;
  next.name = name;
  next.exact = std::move(words);
  next.exactRecipe = next.state;
  Begin(next, tr("Edit as colour stops"));
}

TPaletteMakerPanel::State TPaletteMakerPanel::Current() const {
  return {strip_->Stops(), strip_->Selected(), ColourSpace(std::max(0, space_->currentIndex())),
          uniform_->isChecked(), classes_->value()};
}

TPaletteMakerPanel::Snapshot TPaletteMakerPanel::Snap() const {
  return {Current(), name_->text(), exact_, exactRecipe_};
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
  if (exact_ != nullptr && exact_->size() == words_.size() && SameRecipe(Current(), exactRecipe_)) {
    // Unedited, or edited back, fitted stops stand for the palette they were fitted to: its
    // words, not the fit's near copy, are what Insert and Replace give.
    words_ = *exact_;
  } else {
    try {
      MakePalette(recipe_, words_);
    } catch (const StopsError&) {
      // The strip never makes such stops; keep the last palette rather than show nonsense.
    }
  }
  strip_->SetPreview(words_);
  ShowSelectedStop();
  if (Previewing()) form_.q.ShowChoice({});
  if (finished) Remember();
  UpdateButtons();
}

void TPaletteMakerPanel::Remember() {
  const Snapshot now = Snap();
  const State& was = last_.state;
  if (SameRecipe(now.state, was)) {
    last_ = now;
    return;
  }
  // An arrow key moving one stop, pressed again and again, is one step.
  int moved = -1;
  if (strip_->EditingByKey() && now.state.stops.size() == was.stops.size() &&
      now.state.selected == was.selected && now.state.space == was.space &&
      now.state.uniform == was.uniform && now.state.classes == was.classes) {
    moved = now.state.selected;
    for (std::size_t i = 0; i < was.stops.size(); ++i)
      if (was.stops[i].colour != now.state.stops[i].colour ||
          (int(i) != moved && was.stops[i].position != now.state.stops[i].position))
        moved = -1;
  }
  TUndoHistory& history = form_.History();
  if (moved >= 0 && lastStep_ != 0) {
    if (const TMakerStep* top = StepOf(history.Top());
        top != nullptr && top->Number() == lastStep_ && top->MovedStop() == moved) {
      // The step is the history's own, on top and not undone: it takes the new place.
      const_cast<TMakerStep*>(top)->Extend(now);
      last_ = now;
      return;
    }
  }
  QString text;
  if (now.state.stops.size() > was.stops.size())
    text = tr("Add colour stop");
  else if (now.state.stops.size() < was.stops.size())
    text = tr("Delete colour stop");
  else if (now.state.space != was.space)
    text = tr("Colour space");
  else if (now.state.uniform != was.uniform)
    text = tr("Equal steps");
  else if (now.state.classes != was.classes)
    text = tr("Number of classes");
  else {
    bool recoloured = false;
    for (std::size_t i = 0; i < was.stops.size(); ++i)
      recoloured = recoloured || was.stops[i].colour != now.state.stops[i].colour;
    text = recoloured ? tr("Stop colour") : tr("Move colour stop");
  }
  auto step = std::make_unique<TMakerStep>(text, last_, now, false, ++steps_, moved);
  step->before = TViewState::Capture(form_, history);
  history.Push(std::move(step));
  lastStep_ = moved >= 0 ? steps_ : 0;
  last_ = now;
}

bool TPaletteMakerPanel::CanUndo() const {
  return StepOf(form_.History().NextUndo()) != nullptr;
}

bool TPaletteMakerPanel::CanRedo() const {
  return StepOf(form_.History().NextRedo()) != nullptr;
}

void TPaletteMakerPanel::Undo() {
  if (CanUndo()) form_.History().UndoAction()->Execute();
}

void TPaletteMakerPanel::Redo() {
  if (CanRedo()) form_.History().RedoAction()->Execute();
}

void TPaletteMakerPanel::ShowSelectedStop() {
  const std::vector<ColourStop>& stops = strip_->Stops();
  const int i = std::clamp(strip_->Selected(), 0, static_cast<int>(stops.size()) - 1);
  // A field being typed into keeps what is typed until it is finished.
  if (!position_->hasFocus() || !position_->isModified())
    position_->setText(Percent(stops[std::size_t(i)].position));
  if (!colour_->hasFocus() || !colour_->isModified())
    colour_->setText(Hex(stops[std::size_t(i)].colour));
  position_->setModified(false);
  colour_->setModified(false);
}

void TPaletteMakerPanel::TypedPosition() {
  if (!position_->isModified()) return;
  QString text = position_->text().trimmed();
  if (text.endsWith(QLatin1Char('%'))) text.chop(1);
  bool ok = false;
  const double percent = QLocale().toDouble(text.trimmed(), &ok);
  const double value = ok ? percent : text.trimmed().toDouble(&ok);
  position_->setModified(false);
  // Not a number: the field shows the stop's place again. A number moves the stop as far
  // toward it as its neighbours let it.
  if (ok && std::isfinite(value)) strip_->MoveSelected(std::clamp(value, 0.0, 100.0) / 100);
  ShowSelectedStop();
}

void TPaletteMakerPanel::TypedColour() {
  if (!colour_->isModified()) return;
  QString text = colour_->text().trimmed();
  if (!text.startsWith(QLatin1Char('#'))) text.prepend(QLatin1Char('#'));
  colour_->setModified(false);
  bool ok = text.size() == 7;
  const std::uint32_t rgb = ok ? text.mid(1).toUInt(&ok, 16) : 0;
  if (ok) strip_->SetSelectedColour(rgb);
  ShowSelectedStop();
}

void TPaletteMakerPanel::UpdateButtons() {
  insert_->setEnabled(form_.q.FOpenFolder != nullptr);
  replace_->setEnabled(form_.q.ChoiceIsValid());
}

bool TPaletteMakerPanel::IsChoice() const {
  if (!form_.q.ChoiceIsValid() || Name() != form_.q.ChoiceName()) return false;
  const auto choice = form_.q.ChoicePalette();
  const auto words = choice.first(std::min(choice.size(), words_.size()));
  return std::equal(words.begin(), words.end(), words_.begin(), words_.end());
}

bool TPaletteMakerPanel::ConfirmEnabled(TAction& confirm, bool choiceValid) {
  const bool making = Previewing();
  if (making && !confirmHinted_) {
    confirmHint_ = confirm.Q()->toolTip();
    confirmHinted_ = true;
  }
  if (!making) {
    if (confirmHinted_) confirm.Q()->setToolTip(confirmHint_);
    confirmHinted_ = false;
    return choiceValid;
  }
  // What the preview shows is what Confirm gives: the palette being made, which a folder
  // must hold first.
  const bool enabled = IsChoice() || form_.q.FOpenFolder != nullptr;
  const QString hint = IsChoice() ? confirmHint_
                       : enabled  ? tr("Adds the palette being made to the open folder and "
                                        "selects it")
                                  : tr("Insert or Replace the palette being made first");
  if (confirm.Q()->toolTip() != hint) confirm.Q()->setToolTip(hint);
  return enabled;
}

bool TPaletteMakerPanel::TakeForConfirm() {
  if (!Previewing() || IsChoice()) return true;
  if (form_.q.FOpenFolder == nullptr) return false;
  InsertPalette();
  // Inserted, it is the chosen palette; refused by the folder (which said why), it is not.
  return IsChoice();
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
  history.PushInserted(tr("Make palette"), folder, rows, std::move(before));
  UpdateButtons();
}

void TPaletteMakerPanel::ReplaceChoice() {
  if (!form_.q.ChoiceIsValid() || words_.empty()) return;
  TFolderItem* folder = form_.q.FChoiceFolder;
  const int row = form_.q.FChoiceIndex;
  auto step = form_.History().RowsBefore(tr("Replace palette"), folder, {row});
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

bool TPaletteMakerPanel::eventFilter(QObject* watched, QEvent* event) {
  // The tool box grows with the window: the panel takes the room it gives.
  if (watched == parentWidget() && event->type() == QEvent::Resize) Fit();
  // A typed place or colour is a step of the dialog's history once it is in: Ctrl+Z there is
  // the history's, not the field's own text undo (which would only put back typed letters).
  if ((watched == position_ || watched == colour_) && event->type() == QEvent::ShortcutOverride &&
      IsUndoKey(*static_cast<QKeyEvent*>(event)))
    return true;
  return false;
}

void TPaletteMakerPanel::setVisible(bool visible) {
  const bool was = Previewing();
  QWidget::setVisible(visible);
  // Another tool took the box: the preview goes back to the chosen palette.
  if (was && !visible) form_.q.ValidateSel();
}

void TPaletteMakerPanel::Fit() {
  QGroupBox* box = form_.ui.ToolzOptBar;
  if (parentWidget() != box) return;
  box->removeEventFilter(this);
  box->installEventFilter(this);
  // Under the box's caption down to its bottom edge, as far across as the tool panels stand.
  const QRect inside = box->contentsRect();
  const int x = form_.ui.TagLabel3->x();
  const int top = std::max(form_.ui.TagLabel3->y(), inside.top());
  setGeometry(x, top, std::max(0, box->width() - 2 * x), std::max(0, inside.bottom() + 1 - top));
  // The focus ring around the strip stays clear of the caption above it.
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect title =
      box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  ringRoom_ = std::max(0, title.bottom() + 1 + TFocusRing::kGap + TFocusRing::kThickness - top);
  PlaceControls();
}

void TPaletteMakerPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

void TPaletteMakerPanel::PlaceControls() {
  if (replace_ == nullptr) return;
  const int w = width();
  const int h = height();
  const QFontMetrics metrics(font());
  // Two rows of controls as high as their text needs, up to the style's own height; the
  // strip takes what is left above them.
  int tallest = 0;
  for (QWidget* c : std::initializer_list<QWidget*>{space_, classes_, name_, insert_})
    tallest = std::max(tallest, c->sizeHint().height());
  const int least = metrics.height() + 4;
  const int row =
      std::max(least, std::min(tallest, (h - ringRoom_ - 2 * kGap - strip_->minimumHeight()) / 2));
  const int second = h - row;
  const int first = second - kGap - row;
  strip_->setGeometry(0, ringRoom_, w, std::max(strip_->minimumHeight(), first - kGap - ringRoom_));

  const Widths need = NeededWidths();

  // The recipe and the name; the name takes the room left.
  int at = 0;
  const auto put = [&](QWidget* c, int width, int y) {
    c->setGeometry(at, y, width, row);
    at += width + kGap;
  };
  put(spaceLabel_, need.label, first);
  put(space_, need.space, first);
  put(uniform_, need.uniform, first);
  put(name_, std::max(need.name, w - at), first);
  // The selected stop and the classes; the buttons at the right end.
  at = 0;
  put(position_, need.position, second);
  put(colour_, need.colour, second);
  // The classes box gives up its spare room first when the row is short of it.
  put(classes_,
      std::clamp(w - at - need.insert - need.replace - 2 * kGap, need.classes,
                 std::max(need.classes, classes_->sizeHint().width())),
      second);
  at = std::max(at, w - need.replace - kGap - need.insert);
  put(insert_, need.insert, second);
  put(replace_, need.replace, second);
}

TPaletteMakerPanel::Widths TPaletteMakerPanel::NeededWidths() const {
  const QFontMetrics metrics(font());
  const auto button = [&](const QPushButton* b) {
    return metrics.horizontalAdvance(b->text()) + metrics.averageCharWidth() + 6;
  };
  int longest = 0;
  for (int i = 0; i < space_->count(); ++i)
    longest = std::max(longest, metrics.horizontalAdvance(space_->itemText(i)));
  QStyleOptionComboBox combo;
  combo.initFrom(space_);
  const int spaceWidth =
      space_->style()
          ->sizeFromContents(QStyle::CT_ComboBox, &combo, QSize(longest, metrics.height()), space_)
          .width();
  return {metrics.horizontalAdvance(spaceLabel_->text()) + 2,
          spaceWidth,
          uniform_->sizeHint().width(),
          name_->minimumWidth(),
          position_->width(),
          colour_->width(),
          classes_->minimumSizeHint().width(),
          button(insert_),
          button(replace_)};
}

QSize TPaletteMakerPanel::minimumSizeHint() const {
  if (replace_ == nullptr) return QWidget::minimumSizeHint();
  const Widths need = NeededWidths();
  const int first = need.label + need.space + need.uniform + need.name + 3 * kGap;
  const int second =
      need.position + need.colour + need.classes + need.insert + need.replace + 4 * kGap;
  return {std::max(first, second), height()};
}

}  // namespace tesmo
