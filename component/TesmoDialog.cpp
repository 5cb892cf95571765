#include "component/TesmoDialog.h"

#include <algorithm>
#include <span>

#include "dialog/ErrorReport.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm.h"
#include "dialog/ToolArea.h"
#include "palette/ColourWord.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

TTesmoDialog::TTesmoDialog(QObject* owner) : QObject(owner) {}

// The form is a top-level dialog without a parent widget; it is destroyed with us, and its
// destruction stores and saves the folders.
TTesmoDialog::~TTesmoDialog() = default;

void TTesmoDialog::SetPalettePath(const QString& path) {
  palettePath_ =
      (path.isEmpty() || path.endsWith(QLatin1Char('\\'))) ? path : path + QLatin1Char('\\');
}

void TTesmoDialog::SetPaletteSize(int size) {
  paletteSize_ = std::clamp(size, 1, kMaxPaletteSize);
}

void TTesmoDialog::SetMaxRecentCount(int count) {
  maxRecentCount_ = std::clamp(count, 1, 65535);
}

void TTesmoDialog::Loaded(bool designing) {
  if (!designing) SetupForm();
}

void TTesmoDialog::SetupForm() {
  RunReportingErrors([this] {
    if (form_) {
      form_->Shutdown();
    } else {
      form_ = std::make_unique<TPaletteForm>();
      // The host's own tool control becomes one more band of the tool area.
      if (defaultUserToolz_) defaultUserToolz_->setParent(form_->ToolzReBar);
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
  form_->setWindowTitle(caption_);
  hasChoice_ = form_->exec() == mrOk;
  return hasChoice_;
}

TNoFlickerListView* TTesmoDialog::GetPalList() const {
  return form_ ? form_->PalListView : nullptr;
}

QWidget* TTesmoDialog::GetToolzReBar() const {
  return form_ ? form_->ToolzReBar : nullptr;
}

void TTesmoDialog::AddUserTool(QWidget* panel, const QString& caption) {
  if (form_) form_->AddToolPanel(panel, caption);
}

QString TTesmoDialog::ChoiceName() const {
  if (!hasChoice_ || form_ == nullptr) return {};
  return form_->PaletteName(form_->FRecentFolder, 0);
}

std::uint32_t* TTesmoDialog::RecentRow(int row) const {
  if (!form_ || form_->FRecentBitmap == nullptr) return nullptr;
  Bitmap& recent = *form_->FRecentBitmap;
  if (row < 0 || row >= recent.Height()) return nullptr;
  return recent.Row(row).data();
}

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
