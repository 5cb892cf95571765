// SPDX-License-Identifier: MIT
#include "dialog/palettes/ClipboardText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace tesmo {

namespace {

const QMimeData* ClipboardData() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? clipboard->mimeData() : nullptr;
}

// How often a long read lets the progress dialog answer the user.
constexpr qint64 kProgressStepMs = 50;

}  // namespace

TClipboardText::TClipboardText(QWidget* owner) : QObject(owner), owner_(owner) {
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, [this] { changed_ = true; });
}

bool TClipboardText::HasPicture() {
  LookIfChanged();
  return picture_;
}

bool TClipboardText::HasPalettes() {
  LookIfChanged();
  return palettes_;
}

void TClipboardText::LookIfChanged() {
  if (!changed_) return;
  changed_ = false;
  ++looks_;
  const QMimeData* data = ClipboardData();
  picture_ = data != nullptr && data->hasImage();
  palettes_ = false;
  if (data == nullptr || picture_ || !data->hasText()) return;
  const QString text = data->text();
  // Text longer than a paste reads (in characters, which are never more than its bytes).
  if (text.size() > qsizetype(formats::kMaxInputBytes)) return;
  // UTF-8 takes at least one byte a character: this many characters hold the look's bytes.
  const auto lookChars = qsizetype(formats::kQuickLookBytes);
  const bool whole = text.size() <= lookChars;
  const QByteArray start = (whole ? text : text.left(lookChars)).toUtf8();
  palettes_ = !start.isEmpty() &&
              formats::LooksLikePastedText(
                  std::string_view(start.constData(), std::size_t(start.size())), whole);
}

formats::PastedText TClipboardText::Read(int size, std::size_t most) {
  ++reads_;
  formats::PastedText result;
  const QMimeData* data = ClipboardData();
  if (data == nullptr || !data->hasText()) {
    result.error = tr("the clipboard holds no text").toStdString();
    return result;
  }
  const QByteArray text = data->text().toUtf8();
  if (std::size_t(text.size()) > formats::kMaxInputBytes) {
    result.error = tr("the text is larger than 64 MiB").toStdString();
    return result;
  }

  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<QProgressDialog> dialog;
  qint64 shownAt = 0;
  const int range = int(std::min<std::size_t>(std::max<std::size_t>(most, 1), 1 << 30));
  const auto progress = [&](std::size_t read) {
    const qint64 now = clock.elapsed();
    if (now < momentMs_) return true;
    if (!dialog) {
      // Made without a button text, the dialog's Cancel button keeps Qt's own (translated) one.
      dialog = std::make_unique<QProgressDialog>(owner_);
      dialog->setLabelText(tr("Reading palettes from the clipboard…"));
      dialog->setRange(0, range);
      dialog->setObjectName(QStringLiteral("PasteProgress"));
      dialog->setWindowTitle(tr("Paste"));
      dialog->setWindowModality(Qt::WindowModal);
      dialog->setAutoClose(false);
      dialog->setAutoReset(false);
      dialog->setMinimumDuration(0);
      dialog->show();
    } else if (now - shownAt < kProgressStepMs) {
      return true;
    }
    shownAt = now;
    dialog->setValue(int(std::min<std::size_t>(read, std::size_t(range))));
    QCoreApplication::processEvents();
    return !dialog->wasCanceled();
  };
  return formats::ReadPastedText(std::string_view(text.constData(), std::size_t(text.size())), size,
                                 most, progress);
}

}  // namespace tesmo
