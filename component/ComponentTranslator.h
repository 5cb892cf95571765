// SPDX-License-Identifier: MIT
#pragma once
// The component's own translations: the dialog's texts in the application's language, built
// into the component library under ":/i18n" (tesmo_<language>.qm). Installed once, when the
// component first creates its form, unless the host turned that off or already translates the
// dialog itself.

#include <QString>

class QLocale;

namespace tesmo {

class TComponentTranslator {
 public:
  // Whether InstallFor may install anything; on unless a host said otherwise.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Installs the translator of `locale`'s languages (and Qt's own, for the standard buttons,
  // when the host has not installed those) into the application, once. Does nothing when
  // turned off, without an application, when a translator the host installed already speaks
  // the dialog's texts, or when no translation matches the locale.
  static void InstallFor(const QLocale& locale);

  // Takes out and deletes what InstallFor installed; the next InstallFor may install again.
  static void Remove();

  // The resource folder of the translations, for a host that loads one itself.
  static QString Folder() { return QStringLiteral(":/i18n"); }
};

}  // namespace tesmo
