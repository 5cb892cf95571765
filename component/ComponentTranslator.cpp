// SPDX-License-Identifier: MIT
#include "component/ComponentTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace tesmo {

namespace {

bool& EnabledFlag() {
  static bool enabled = true;
  return enabled;
}

// What InstallFor installed, owned by the application.
QPointer<QTranslator>& Ours() {
  static QPointer<QTranslator> ours;
  return ours;
}
QPointer<QTranslator>& Qts() {
  static QPointer<QTranslator> qt;
  return qt;
}

// A text every translation of the dialog has: when some installed translator already gives it
// in another wording, the host translates the dialog itself.
bool DialogTranslated() {
  static const char kContext[] = "tesmo::TPaletteForm";
  static const char kProbe[] = "Select palette...";
  return QCoreApplication::translate(kContext, kProbe) != QLatin1String(kProbe);
}

bool QtTranslated() {
  static const char kProbe[] = "Cancel";
  return QCoreApplication::translate("QPlatformTheme", kProbe) != QLatin1String(kProbe);
}

}  // namespace

bool TComponentTranslator::Enabled() {
  return EnabledFlag();
}

void TComponentTranslator::SetEnabled(bool enabled) {
  EnabledFlag() = enabled;
}

void TComponentTranslator::InstallFor(const QLocale& locale) {
  auto* app = QCoreApplication::instance();
  // Once: a translator installed earlier stays in charge, and so does a host's own.
  if (!Enabled() || app == nullptr || Ours() || DialogTranslated()) return;
  // The application owns them, so they go when it goes.
  auto* ours = new QTranslator(app);
  if (!ours->load(locale, QStringLiteral("tesmo"), QStringLiteral("_"), Folder()) ||
      ours->isEmpty()) {
    delete ours;
    return;
  }
  // Qt's own texts (the standard buttons) first, so that ours come first when a text is in both.
  if (!QtTranslated()) {
    auto* qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(qt))
      Qts() = qt;
    else
      delete qt;
  }
  QCoreApplication::installTranslator(ours);
  Ours() = ours;
}

void TComponentTranslator::Remove() {
  for (QPointer<QTranslator>* t : {&Ours(), &Qts()}) {
    if (!*t) continue;
    QCoreApplication::removeTranslator(*t);
    delete t->data();
  }
}

}  // namespace tesmo
