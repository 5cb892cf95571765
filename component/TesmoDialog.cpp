// SPDX-License-Identifier: MIT
#include "component/TesmoDialog.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <span>
#include <utility>

#include "component/ComponentTranslator.h"
#include "component/PaletteColours.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/palettes/ChoiceNames.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/toolz/ToolArea.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"
#include "tools/PaletteClasses.h"

namespace tesmo {

namespace {
// The live palette is sent no more often than a display shows frames.
constexpr qint64 kFrameMs = 16;
// The caption a host that sets none gets, in the dialog's language.
constexpr char kDefaultCaption[] = "Select palette...";
}  // namespace

void TTesmoDialog::SetTranslationsEnabled(bool enabled) {
  TComponentTranslator::SetEnabled(enabled);
}

bool TTesmoDialog::TranslationsEnabled() {
  return TComponentTranslator::Enabled();
}

// The timer is single-shot, so each start yields at most one SendCurrentPalette; ChoiceShown
// starts it again when new words arrive.
TTesmoDialog::TTesmoDialog(QObject* owner) : QObject(owner), frameTimer_(new QTimer(this)) {
  frameTimer_->setSingleShot(true);
  connect(frameTimer_, &QTimer::timeout, this, &TTesmoDialog::SendCurrentPalette);
}

// The form is a top-level dialog without a parent widget; it is destroyed with us, and its
// destruction stores and saves the folders. The form goes first, while everything its callbacks and
// signals reach (the live palette, the names, the options) still lives: members are otherwise
// destroyed before form_, declared first.
TTesmoDialog::~TTesmoDialog() {
  form_.reset();
}

void TTesmoDialog::SetCaption(const QString& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  emit captionChanged(caption_);
}

// The comparison uses the stored form, so writing "Pal" when "Pal\" is already held sends no
// signal.
void TTesmoDialog::SetPalettePath(const QString& path) {
  const QString stored =
      (path.isEmpty() || path.endsWith(QLatin1Char('\\'))) ? path : path + QLatin1Char('\\');
  if (palettePath_ == stored) return;
  palettePath_ = stored;
  emit palettePathChanged(palettePath_);
}

// Clamping comes before the comparison: 0 written while 1 is stored changes nothing and stays
// silent.
void TTesmoDialog::SetPaletteSize(int size) {
  const int stored = std::clamp(size, 1, kMaxPaletteSize);
  if (paletteSize_ == stored) return;
  paletteSize_ = stored;
  emit paletteSizeChanged(paletteSize_);
}

void TTesmoDialog::SetMaxRecentCount(int count) {
  const int stored = std::clamp(count, 1, 65535);
  if (maxRecentCount_ == stored) return;
  maxRecentCount_ = stored;
  emit maxRecentCountChanged(maxRecentCount_);
}

void TTesmoDialog::SetbShowToolz(bool show) {
  if (showToolz_ == show) return;
  showToolz_ = show;
  emit showToolzChanged(showToolz_);
}

void TTesmoDialog::SetbLargeFoldersIcons(bool large) {
  if (largeFoldersIcons_ == large) return;
  largeFoldersIcons_ = large;
  emit largeFoldersIconsChanged(largeFoldersIcons_);
}

// The control moves into the tool area in the branch of SetupForm that creates the form. One set
// while a form exists is remembered here but not moved by a later SetupForm.
void TTesmoDialog::SetDefaultUserToolz(QWidget* control) {
  if (defaultUserToolz_ == control) return;
  defaultUserToolz_ = control;
  emit defaultUserToolzChanged(control);
}

void TTesmoDialog::SetHasChoice(bool hasChoice) {
  if (hasChoice_ == hasChoice) return;
  hasChoice_ = hasChoice;
  emit hasChoiceChanged(hasChoice_);
}

// The member is updated before the form's options. If they answer with their changed signal,
// TakeOptions then finds equal values and the host does not hear the same change twice.
void TTesmoDialog::SetReversed(bool reversed) {
  if (reversed_ == reversed) return;
  reversed_ = reversed;
  if (form_) form_->ChoiceOptions()->SetReversed(reversed_);
  emit reversedChanged(reversed_);
}

void TTesmoDialog::SetClasses(int classes) {
  const int stored = ClampClasses(classes);
  if (classes_ == stored) return;
  classes_ = stored;
  if (form_) form_->ChoiceOptions()->SetClasses(classes_);
  emit classesChanged(classes_);
}

// Runs on the options' changed signal, which does not say which option changed, so both are
// compared and a signal goes out just for one that differs.
void TTesmoDialog::TakeOptions() {
  const TChoiceOptions& options = *form_->ChoiceOptions();
  if (options.Reversed() != reversed_) {
    reversed_ = options.Reversed();
    emit reversedChanged(reversed_);
  }
  if (options.Classes() != classes_) {
    classes_ = options.Classes();
    emit classesChanged(classes_);
  }
}

// Outside a run the name waits in pendingName_ for the next Execute. During a run it is chosen at
// once and the pending name cleared, otherwise the next run would open on it again.
void TTesmoDialog::SetCurrentPalette(const QString& name) {
  currentName_ = name;
  pendingName_ = name;
  if (form_ && executing_) {
    pendingName_.clear();
    RunReportingErrors([this, &name] { form_->ChoiceNames().Choose(name); });
  }
  TellCurrentName();
}

QString TTesmoDialog::CurrentPaletteName() const {
  return executing_ ? liveName_ : currentName_;
}

// The visible name switches between liveName_ and currentName_ as a run starts and ends. Comparing
// with the name last told lets callers call this after any step without sending repeats.
void TTesmoDialog::TellCurrentName() {
  const QString now = CurrentPaletteName();
  if (now == toldName_) return;
  toldName_ = now;
  emit currentPaletteNameChanged(now);
}

void TTesmoDialog::Loaded(bool designing) {
  if (!designing) SetupForm();
}

void TTesmoDialog::SetupForm() {
  RunReportingErrors([this] {
    if (form_) {
      form_->Shutdown();
    } else {
      TComponentTranslator::InstallFor(QLocale());
      form_ = std::make_unique<TPaletteForm>();
      form_->OnChoiceShown = [this](std::span<const std::uint32_t> words) { ChoiceShown(words); };
      form_->ChoiceOptions()->SetReversed(reversed_);
      form_->ChoiceOptions()->SetClasses(classes_);
      connect(form_->ChoiceOptions(), &TChoiceOptions::changed, this, &TTesmoDialog::TakeOptions);
      // The host's own tool control becomes one more band of the tool area.
      if (defaultUserToolz_) defaultUserToolz_->setParent(form_->ToolArea());
    }
    form_->FPalettePath = palettePath_.toStdString();
    form_->FPaletteSize = paletteSize_;
    form_->FMaxRecentCount = maxRecentCount_;
    form_->FShowToolz = showToolz_;
    form_->FLargeFoldersIcons = largeFoldersIcons_;
    form_->Init();
  });
}

bool TTesmoDialog::Execute() {
  if (!form_) SetupForm();
  if (!form_) return false;
  form_->setWindowTitle(caption_ == QLatin1String(kDefaultCaption)
                            ? QCoreApplication::translate("tesmo::TPaletteForm", kDefaultCaption)
                            : caption_);
  if (!pendingName_.isEmpty()) form_->ChoiceNames().OpenAtNextRun(std::exchange(pendingName_, {}));
  liveName_ = currentName_;
  executing_ = true;
  const int result = form_->exec();
  executing_ = false;
  // Words of a closed dialog are no longer a preview.
  frameTimer_->stop();
  shownWords_.clear();
  shownWords_.shrink_to_fit();
  sentWords_.reset();
  if (result == mrOk) {
    choiceName_ = form_->ChoiceNames().ConfirmedName();
    currentName_ = choiceName_;
  }
  SetHasChoice(result == mrOk);
  TellCurrentName();
  if (hasChoice_) emit choiceConfirmed();
  return hasChoice_;
}

// While the timer is pending, new words just replace shownWords_. Otherwise the wait is what
// remains of the frame: 5 ms after the last send it is 11 ms, and 40 ms after it is 0. The first
// send has no predecessor and also waits 0.
void TTesmoDialog::ChoiceShown(std::span<const std::uint32_t> words) {
  if (!executing_) return;
  liveName_ = words.empty() ? QString() : form_->ChoiceNames().ChoiceFullName();
  TellCurrentName();
  shownWords_.assign(words.begin(), words.end());
  if (frameTimer_->isActive()) return;
  const qint64 sinceLast = lastSent_.isValid() ? lastSent_.elapsed() : kFrameMs;
  frameTimer_->start(static_cast<int>(std::max<qint64>(0, kFrameMs - sinceLast)));
}

void TTesmoDialog::SendCurrentPalette() {
  // A redraw of the same words (a thumbnail refresh, say) is no change to the host.
  if (!executing_ || sentWords_ == shownWords_) return;
  // An empty optional differs from an empty vector, so a run that opens with no active palette
  // still sends one empty list.
  sentWords_ = shownWords_;
  lastSent_.start();
  emit currentPaletteChanged(WordsToRgbList(shownWords_));
}

std::optional<std::vector<std::uint32_t>> TTesmoDialog::getPalette(QWidget* parent, int size,
                                                                   const QString& title) {
  std::optional<PickedPalette> picked =
      pickPalette(parent, size, title, QStringLiteral("Palettes\\"));
  if (!picked) return std::nullopt;
  return std::move(picked->words);
}

// The picker lives on the stack and its form goes with it, so words and name are copied out before
// returning. The form keeps the default palette size; `size` matters only when ReadChoice
// resamples.
std::optional<TTesmoDialog::PickedPalette> TTesmoDialog::pickPalette(QWidget* parent, int size,
                                                                     const QString& title,
                                                                     const QString& palettePath) {
  if (size < 1 || size > kMaxPaletteSize) return std::nullopt;
  TTesmoDialog picker;
  if (!title.isEmpty()) picker.SetCaption(title);
  picker.SetPalettePath(palettePath);
  picker.SetupForm();
  if (!picker.form_) return std::nullopt;
  // A child window of the host's: centred over it and kept above it, like Qt's own dialogs.
  QPointer<TPaletteForm> form(picker.form_.get());
  // The flags are passed along because setParent with a parent alone resets them, which would
  // embed the form in the host's window instead of keeping it a dialog.
  if (parent != nullptr) form->setParent(parent, form->windowFlags());
  const bool confirmed = picker.Execute();
  // A host window closed during the run took the form with it; it must not be deleted twice.
  if (!form) {
    (void)picker.form_.release();
    return std::nullopt;
  }
  PickedPalette picked;
  if (!confirmed || picker.ReadChoice(picked.words, size, false) == nullptr) return std::nullopt;
  // The palette's own name, not where it lives.
  picked.name = form->ChoiceName();
  return picked;
}

TNoFlickerListView* TTesmoDialog::GetPalList() const {
  return form_ ? form_->PaletteListView() : nullptr;
}

QWidget* TTesmoDialog::GetToolzReBar() const {
  return form_ ? form_->ToolArea() : nullptr;
}

void TTesmoDialog::AddUserTool(QWidget* panel, const QString& caption) {
  if (form_) form_->AddToolPanel(panel, caption);
}

QString TTesmoDialog::ChoiceName() const {
  return hasChoice_ ? choiceName_ : QString();
}

std::uint32_t* TTesmoDialog::ReadChoice(std::vector<std::uint32_t>& buffer, int destCount,
                                        bool swapRB) const {
  std::uint32_t* words = ReadPalette(ChoiceRow(), buffer, destCount, swapRB);
  // At the host's length: the classes are equal bands of the words it gets.
  if (words != nullptr) ApplyChoiceOptions(buffer, reversed_, classes_);
  return words;
}

// The pointer leads straight into the bitmap, so writing through it changes the Recent row itself.
std::uint32_t* TTesmoDialog::RecentRow(int row) const {
  if (!form_ || form_->FRecentBitmap == nullptr) return nullptr;
  Bitmap& recent = *form_->FRecentBitmap;
  if (row < 0 || row >= recent.Height()) return nullptr;
  return recent.Row(row).data();
}

// Equal lengths keep byte 3 as it is. The exchange runs last and on dest alone: 0x00112233 becomes
// 0x00332211, and src stays unchanged.
void TTesmoDialog::CopyPalette(const std::uint32_t* src, std::uint32_t* dest, int srcCount,
                               int destCount, bool swapRB) {
  if (src == nullptr || dest == nullptr || srcCount < 0 || destCount <= 0) return;
  const std::span<std::uint32_t> out(dest, static_cast<std::size_t>(destCount));
  if (srcCount == destCount) {
    std::copy_n(src, destCount, dest);
  } else {
    ResamplePalette(std::span<const std::uint32_t>(src, static_cast<std::size_t>(srcCount)), out);
  }
  if (swapRB)
    for (auto& w : out) w = SwapRedBlue(w);
}

// Outside the Recent bitmap, src must have paletteSize_ readable words, since its real length
// cannot be checked here.
std::uint32_t* TTesmoDialog::ReadPalette(const std::uint32_t* src,
                                         std::vector<std::uint32_t>& buffer, int destCount,
                                         bool swapRB) const {
  if (src == nullptr) return nullptr;
  if (destCount <= 0) {
    buffer.clear();
    buffer.shrink_to_fit();
    return nullptr;
  }
  // Between a change of PaletteSize and the next SetupForm the Recent rows keep their old
  // length; a source in them is read no further than a row holds.
  int words = paletteSize_;
  if (form_ && form_->FRecentBitmap != nullptr) {
    const std::uint32_t* first = form_->FRecentBitmap->Data();
    // The address shows whether src points into the Recent bitmap. With rows of 256 words and
    // PaletteSize raised to 1024, 256 words are read and resampled to destCount; reading 1024
    // would run into the following rows or past the end.
    if (first != nullptr && src >= first && src < first + form_->FRecentBitmap->WordCount())
      words = std::min(words, form_->FRecentBitmap->Width());
  }
  // A host may read back its own buffer: then the words are taken before it is resized.
  const bool inBuffer =
      !buffer.empty() && src >= buffer.data() && src < buffer.data() + buffer.size();
  std::vector<std::uint32_t> copy;
  if (inBuffer) copy.assign(src, src + words);
  const std::uint32_t* from = inBuffer ? copy.data() : src;
  buffer.resize(static_cast<std::size_t>(destCount));
  CopyPalette(from, buffer.data(), words, destCount, swapRB);
  return buffer.data();
}

}  // namespace tesmo
