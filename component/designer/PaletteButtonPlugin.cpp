// SPDX-License-Identifier: MIT
#include "component/designer/PaletteButtonPlugin.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "component/PaletteButton.h"

namespace tesmo {

PaletteButtonPlugin::PaletteButtonPlugin(QObject* parent) : QObject(parent) {}

QString PaletteButtonPlugin::name() const {
  // Designer writes this into the .ui file and uic into the generated code.
  return QStringLiteral("tesmo::PaletteButton");
}

QString PaletteButtonPlugin::group() const {
  return QStringLiteral("Tesmo palette picker");
}

QString PaletteButtonPlugin::toolTip() const {
  return QStringLiteral("A button that shows a palette and opens the palette dialog");
}

QString PaletteButtonPlugin::whatsThis() const {
  return QStringLiteral(
      "Shows its palette as a colour strip; a click opens the palette dialog, and a confirmed "
      "choice becomes the button's palette (signal paletteChanged).");
}

// Generated form code includes this path, so it must resolve from the include directories of the
// program using the form.
QString PaletteButtonPlugin::includeFile() const {
  return QStringLiteral("component/PaletteButton.h");
}

QIcon PaletteButtonPlugin::icon() const {
  // A small rainbow, drawn the way the button draws its strip.
  const std::vector<std::uint32_t> ramp{0xFF0000u, 0xFFFF00u, 0x00FF00u,
                                        0x00FFFFu, 0x0000FFu, 0xFF00FFu};
  // Six colours over 24 pixels give each one 4 pixels: pixel 9 takes word 9 * 6 / 24 = 2, green.
  // The strip is one row high, and scaling stretches it to a square.
  const QImage strip = PaletteButton::StripImage(ramp, 24);
  return QIcon(QPixmap::fromImage(strip.scaled(24, 24)));
}

// False keeps Designer from accepting other widgets dropped into the button.
bool PaletteButtonPlugin::isContainer() const {
  return false;
}

// The parent passed in owns the new button.
QWidget* PaletteButtonPlugin::createWidget(QWidget* parent) {
  return new PaletteButton(parent);
}

bool PaletteButtonPlugin::isInitialized() const {
  return initialized_;
}

void PaletteButtonPlugin::initialize(QDesignerFormEditorInterface*) {
  initialized_ = true;
}

// The class here must match name(), or Designer cannot tie the XML to this plugin. The geometry is
// the size of a newly dropped button.
QString PaletteButtonPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\">\n"
      " <widget class=\"tesmo::PaletteButton\" name=\"paletteButton\">\n"
      "  <property name=\"geometry\">\n"
      "   <rect><x>0</x><y>0</y><width>160</width><height>28</height></rect>\n"
      "  </property>\n"
      " </widget>\n"
      "</ui>\n");
}

}  // namespace tesmo
