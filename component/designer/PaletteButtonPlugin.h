// SPDX-License-Identifier: MIT
#pragma once
// Qt Designer's entry to tesmo::PaletteButton: puts the button in the widget box, so it can
// be placed on forms and its palette size and directory set in the property editor.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace tesmo {

class PaletteButtonPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit PaletteButtonPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  QString domXml() const override;

 private:
  bool initialized_ = false;
};

}  // namespace tesmo
