// SPDX-License-Identifier: MIT
// Palettes through the system clipboard as pictures: rows of colour words, or a sheet of
// framed thumbnails; cut; and pasting any picture back as new palettes or over selected ones.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProgressBar>
#include <cmath>
#include <cstring>
#include <optional>

#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/ClipboardText.h"
#include "dialog/undo/UndoHistory.h"
#include "formats/SmartPaste.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"
#include "palette/PaletteBuffers.h"

namespace tesmo {

namespace {

constexpr int kSheetWidth = 262;
constexpr int kSheetRowHeight = 38;
constexpr int kSheetFrame = 3;
// A paste never makes the list longer than a folder may be.
constexpr int kMaxListLength = kMaxFolderRows;

QClipboard* Clipboard() {
  return QGuiApplication::clipboard();
}

bool ClipboardHasPicture() {
  const QMimeData* data = Clipboard() != nullptr ? Clipboard()->mimeData() : nullptr;
  return data != nullptr && data->hasImage();
}

// A palette read from text becomes a list item's words without a copy: the item keeps the
// vector alive.
PaletteWords AdoptWords(std::vector<std::uint32_t> words) {
  auto owner = std::make_shared<std::vector<std::uint32_t>>(std::move(words));
  const std::span<std::uint32_t> span(*owner);
  return PaletteWords::InBlock(std::shared_ptr<std::uint32_t[]>(owner, span.data()), span);
}

void ReportUnreadText(const formats::PastedText& text) {
  ReportError(TPaletteForm::tr("The clipboard's text does not read as palettes: %1.")
                  .arg(QString::fromStdString(text.error))
                  .toStdString());
}

// The palettes' names travel beside the picture in a format of our own; a picture another
// program offers has none, and pastes unnamed.
const QString kNamesFormat = QStringLiteral("application/x-tesmo-palette-names");

// The names the clipboard offers for the rows of its picture, `rows` of them.
std::vector<std::string> ClipboardNames(int rows) {
  const QMimeData* data = Clipboard() != nullptr ? Clipboard()->mimeData() : nullptr;
  if (data == nullptr || !data->hasFormat(kNamesFormat)) return std::vector<std::string>(rows);
  const QByteArray text = data->data(kNamesFormat);
  return NamesForRows(std::string_view(text.constData(), std::size_t(text.size())),
                      std::size_t(std::max(rows, 0)));
}

void PutOnClipboard(const Bitmap& b, std::span<const std::string> names = {}) {
  // The clipboard's 32-bit format is opaque RGB: the top byte does not travel.
  QImage image(b.Width(), b.Height(), QImage::Format_RGB32);
  for (int y = 0; y < b.Height(); ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const auto row = b.Row(y);
    for (int x = 0; x < b.Width(); ++x) line[x] = 0xFF000000u | row[x];
  }
  if (Clipboard() == nullptr) return;
  auto* data = new QMimeData;
  data->setImageData(image);
  if (AnyName(names)) {
    const std::string text = FormatNames(names);
    data->setData(kNamesFormat, QByteArray(text.data(), qsizetype(text.size())));
  }
  Clipboard()->setMimeData(data);
}

// The first `maxRows` rows of the clipboard's picture as 32-bit rows, or nothing when the
// clipboard holds no picture or one too large to read. A picture that is 32-bit already is
// read where it is; others are converted a few rows at a time as they are read, so the
// picture never exists twice. `height` receives the picture's own number of rows.
class ClipboardRows {
 public:
  ClipboardRows(int maxRows, std::uint64_t maxBytes, int* height = nullptr) {
    if (!ClipboardHasPicture()) return;
    QImage image = Clipboard()->image();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return;
    if (height != nullptr) *height = image.height();
    rows_ = std::min(image.height(), std::max(maxRows, 0));
    if (rows_ == 0 || std::uint64_t(image.width()) * std::uint64_t(rows_) * 4u > maxBytes) return;
    const QImage::Format f = image.format();
    direct_ = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
    image_ = std::move(image);
    // A picture that cannot be converted is refused before anything is inserted.
    if (!direct_ && !Convert(0)) image_ = QImage();
  }
  explicit operator bool() const { return !image_.isNull(); }
  int Height() const { return rows_; }
  // Row y resampled into dst, top byte cleared.
  void Read(int y, std::span<std::uint32_t> dst) const {
    const std::uint32_t* line = nullptr;
    if (direct_) {
      line = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    } else {
      if ((y < first_ || y >= first_ + converted_.height()) && !Convert(y)) {
        ResamplePalette({}, dst);
        return;
      }
      line = reinterpret_cast<const std::uint32_t*>(converted_.constScanLine(y - first_));
    }
    ResamplePalette(std::span<const std::uint32_t>(line, std::size_t(image_.width())), dst);
  }

 private:
  static constexpr int kConvertRows = 256;
  // Converts the rows from y on, as many as one step takes.
  bool Convert(int y) const {
    const int rows = std::min(kConvertRows, rows_ - y);
    QImage part(image_.constScanLine(y), image_.width(), rows, image_.bytesPerLine(),
                image_.format());
    part.setColorTable(image_.colorTable());
    converted_ = part.convertToFormat(QImage::Format_RGB32);
    first_ = y;
    return !converted_.isNull();
  }

  QImage image_;
  int rows_ = 0;
  bool direct_ = false;
  mutable QImage converted_;
  mutable int first_ = 0;
};

int Progress(double value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void TPaletteFormPrivate::ConnectClipboard() {
  clipboardText_ = new TClipboardText(&q);

  auto add = [](TAction* a, TAction::Handler update, std::function<void()> run) {
    a->OnUpdate = std::move(update);
    a->OnExecute = [run](TAction&, QObject*) { run(); };
  };
  auto copyUpdate = [this](TAction& a, QObject* s) { q.DoCopyUpdate(a, s); };
  add(ui.DoCopy, copyUpdate, [this] { q.DoCopyExecute(); });
  add(ui.DoCopyFine, copyUpdate, [this] { q.DoCopyFineExecute(); });
  add(
      ui.DoCut, [this](TAction& a, QObject* s) { q._DoStdUpdateUpdate(a, s); },
      [this] {
        const TUndoGroup step(*history_, TPaletteForm::tr("Cut"));
        ui.DoCopy->Execute(ui.DoCut);
        ui.DoDelete->Execute(ui.DoCut);
      });
  add(
      ui.DoPaste, [this](TAction& a, QObject* s) { q.DoPasteUpdate(a, s); },
      [this] { q.PasteRows(false); });
  add(
      ui.DoPasteOver,
      [this](TAction& a, QObject* s) {
        q.DoPasteUpdate(*ui.DoPaste, s);
        a.SetEnabled(ui.DoPaste->Enabled() && PalListSelection->hasSelection());
      },
      [this] { q.DoPasteOverExecute(); });
  add(ui.DoFullPaste, nullptr, [this] { q.PasteRows(true); });
}

void TPaletteForm::DoCopyUpdate(TAction& action, QObject* /*sender*/) {
  const bool enabled = FOpenFolder != nullptr && d->PalListSelection->hasSelection();
  d->ui.DoCopy->SetEnabled(enabled);
  action.SetEnabled(enabled);
}

void TPaletteForm::DoPasteUpdate(TAction& action, QObject* /*sender*/) {
  action.SetEnabled(FOpenFolder != nullptr &&
                    (d->clipboardText_->HasPicture() || d->clipboardText_->HasPalettes()));
}

void TPaletteForm::DoCopyExecute() {
  d->ui.DoCopy->Update(d->ui.DoCopy);
  if (!d->ui.DoCopy->Enabled()) return;
  const std::vector<int> selected = SelectedPalettes();
  Bitmap rows(FPaletteSize, static_cast<int>(selected.size()));
  std::vector<std::string> names(selected.size());
  for (std::size_t r = 0; r < selected.size(); ++r) {
    const auto& data = PalList->Item(selected[r])->Data;
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), std::size_t(FPaletteSize)),
                rows.Row(static_cast<int>(r)).begin());
    names[r] = PalList->Item(selected[r])->Name.toStdString();
  }
  PutOnClipboard(rows, names);
}

void TPaletteForm::DoCopyFineExecute() {
  d->ui.DoCopy->Update(d->ui.DoCopyFine);
  if (!d->ui.DoCopy->Enabled()) return;
  const std::vector<int> selected = SelectedPalettes();
  Bitmap sheet(kSheetWidth, kSheetRowHeight * static_cast<int>(selected.size()));
  Bitmap work;
  for (std::size_t j = 0; j < selected.size(); ++j) {
    DrawPaletteStrip(work, kSheetWidth, PalList->Item(selected[j])->Data, kSheetFrame,
                     kSheetRowHeight);
    for (int y = 0; y < kSheetRowHeight; ++y)
      std::copy(work.Row(y).begin(), work.Row(y).end(),
                sheet.Row(static_cast<int>(j) * kSheetRowHeight + y).begin());
  }
  PutOnClipboard(sheet);
}

void TPaletteFormPrivate::PasteTextPalettes(bool allRows) {
  if (!clipboardText_->HasPicture()) q.PasteRows(allRows);
}

void TPaletteForm::PasteRows(bool allRows) {
  d->ui.DoPaste->Update(d->ui.DoPaste);
  if (!d->ui.DoPaste->Enabled() || RefuseUnbound(FOpenFolder)) return;
  const int rowsBefore = PalList->Count();
  TViewState before = TViewState::Capture(*d, *d->history_);
  // The open folder's palettes have a memory budget besides the list's length: a
  // one-pixel-wide picture of 65,536 rows would otherwise ask for 16 GiB of words at the
  // largest palette size, and so would a short text of many palettes.
  const std::uint64_t rowBytes = std::uint64_t(FPaletteSize) * 4u;
  const int mostRows =
      int(std::min<std::uint64_t>(kMaxListLength, FOpenFolderBudgetBytes / rowBytes));
  const int room = std::max(mostRows - PalList->Count(), 0);
  const bool fromPicture = d->clipboardText_->HasPicture();
  std::optional<ClipboardRows> picture;
  TPaletteFormPrivate::NewRows rows;
  std::vector<std::string> names;
  int wanted = 0;
  int n = 0;
  if (fromPicture) {
    int offered = 0;
    picture.emplace(std::max(std::min(allRows ? kMaxListLength : 1, room), 1), kMaxPasteBytes,
                    &offered);
    if (!*picture) return;
    wanted = allRows ? offered : 1;
    n = std::min(picture->Height(), room);
  } else {
    // Only the palettes there is room for are made; the rest of the text is only counted.
    formats::PastedText text =
        d->clipboardText_->Read(FPaletteSize, std::size_t(allRows ? room : std::min(room, 1)));
    if (text.cancelled) return;
    if (!text.Read()) {
      ReportUnreadText(text);
      return;
    }
    wanted = allRows ? int(text.offered) : 1;
    n = int(text.palettes.size());
    rows.ready.reserve(text.palettes.size());
    names.reserve(text.palettes.size());
    for (formats::NamedPalette& p : text.palettes) {
      rows.ready.push_back(AdoptWords(std::move(p.words)));
      names.push_back(CleanName(p.name));
    }
  }
  if (n < wanted) {
    // Taking part of the clipboard is better than none, but the user must know.
    const QString told =
        fromPicture ? tr("Pasted %1 of %2 rows: a folder holds at most %3 palettes of %4 words, "
                         "and this one has %5.")
                    : tr("Pasted %1 of %2 palettes: a folder holds at most %3 palettes of %4 "
                         "words, and this one has %5.");
    ReportError(told.arg(n)
                    .arg(wanted)
                    .arg(mostRows)
                    .arg(FPaletteSize)
                    .arg(PalList->Count())
                    .toStdString());
  }
  if (n <= 0) return;

  d->ui.ProgressBar1->setRange(0, 100);
  d->ui.ProgressBar1->setValue(0);
  d->ui.ProgressBar1->show();
  if (picture) {
    // The new palettes are rows of one block, each written once, straight from the picture.
    const std::size_t width = std::size_t(FPaletteSize);
    rows.block = std::make_shared_for_overwrite<std::uint32_t[]>(std::size_t(n) * width);
    rows.next = rows.block.get();
    rows.left = n;
    names = ClipboardNames(n);
  }
  PalImages.Reserve(PalImages.Count() + n);
  PalImages.SetBlank(FBlankThumb);
  d->newRows_ = std::move(rows);
  {
    struct Done {
      std::optional<TPaletteFormPrivate::NewRows>& rows;
      ~Done() { rows.reset(); }
    } done{d->newRows_};
    PalList->InsertMany(0, n);
  }
  d->ui.ProgressBar1->setValue(n > 0 ? 50 : 0);
  {
    const TPaletteListModel::Batch batch(*PalList);
    for (int i = 0; i < n; ++i) {
      if (picture) picture->Read(i, PalList->Item(i)->Data);
      if (!names[std::size_t(i)].empty())
        PalList->SetName(i, QString::fromStdString(names[std::size_t(i)]));
      RefreshThumb(i);
      if (i % 256 == 0) d->ui.ProgressBar1->setValue(50 + Progress(50.0 * i / n));
    }
  }
  NumberPalettes(0);
  d->ui.ProgressBar1->hide();
  d->PalListSelection->clearSelection();
  SelectPalette(0, true);
  d->history_->PushInserted(tr("Paste"), FOpenFolder, rowsBefore, std::move(before));
}

void TPaletteForm::DoPasteOverExecute() {
  d->ui.DoPasteOver->Update(d->ui.DoPasteOver);
  if (!d->ui.DoPasteOver->Enabled()) return;
  const std::vector<int> selected = SelectedPalettes();
  if (!d->clipboardText_->HasPicture()) {
    formats::PastedText text = d->clipboardText_->Read(FPaletteSize, selected.size());
    if (text.cancelled) return;
    if (!text.Read()) {
      ReportUnreadText(text);
      return;
    }
    const std::vector<formats::NamedPalette>* palettes = &text.palettes;
    auto step = d->history_->RowsBefore(
        tr("Paste over"), FOpenFolder,
        std::vector<int>(selected.begin(),
                         selected.begin() + std::min<std::ptrdiff_t>(std::ssize(selected),
                                                                     std::ssize(*palettes))));
    for (std::size_t r = 0; r < selected.size() && r < palettes->size(); ++r) {
      const formats::NamedPalette& p = (*palettes)[r];
      PaletteWords& data = PalList->Item(selected[r])->Data;
      ResamplePalette(p.words, data);
      PalList->SetName(selected[r], QString::fromStdString(CleanName(p.name)));
      RefreshThumb(selected[r]);
    }
    d->history_->Push(std::move(step));
    return;
  }
  const ClipboardRows picture(static_cast<int>(selected.size()), kMaxPasteBytes);
  if (!picture) return;
  const std::vector<std::string> names = ClipboardNames(picture.Height());
  auto step = d->history_->RowsBefore(
      tr("Paste over"), FOpenFolder,
      std::vector<int>(
          selected.begin(),
          selected.begin() + std::min<std::ptrdiff_t>(std::ssize(selected), picture.Height())));
  int r = 0;
  for (int k : selected) {
    picture.Read(r, PalList->Item(k)->Data);
    // The pasted palette comes with its name, or none.
    PalList->SetName(k, QString::fromStdString(names[std::size_t(r)]));
    RefreshThumb(k);
    if (++r >= picture.Height()) break;
  }
  d->history_->Push(std::move(step));
}

}  // namespace tesmo
