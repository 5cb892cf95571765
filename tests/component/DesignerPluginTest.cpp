// SPDX-License-Identifier: MIT
// Qt Designer's view of PaletteButton: the built plugin loaded as Designer loads it, and the
// widget made through the plugin's interface. The plugin carries its own copy of the
// component, so the widget is checked through Qt's meta-objects, not through our types.
#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QPushButton>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

TEST(DesignerPlugin, LoadsAndMakesAPaletteButton) {
  QPluginLoader loader(QStringLiteral(TESMO_DESIGNER_PLUGIN));
  QObject* instance = loader.instance();
  ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
  auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
  ASSERT_NE(plugin, nullptr);

  EXPECT_EQ(plugin->name(), "tesmo::PaletteButton");
  EXPECT_EQ(plugin->includeFile(), "component/PaletteButton.h");
  EXPECT_FALSE(plugin->isContainer());
  EXPECT_TRUE(plugin->domXml().contains("class=\"tesmo::PaletteButton\""));
  EXPECT_FALSE(plugin->icon().isNull());
  EXPECT_FALSE(plugin->isInitialized());
  plugin->initialize(nullptr);
  EXPECT_TRUE(plugin->isInitialized());

  QWidget form;
  QWidget* widget = plugin->createWidget(&form);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parentWidget(), &form);
  EXPECT_STREQ(widget->metaObject()->className(), "tesmo::PaletteButton");
  EXPECT_NE(qobject_cast<QPushButton*>(widget), nullptr);
  // The properties Designer's property editor shows.
  EXPECT_EQ(widget->property("paletteSize").toInt(), 256);
  EXPECT_TRUE(widget->setProperty("paletteSize", 64));
  EXPECT_EQ(widget->property("paletteSize").toInt(), 64);
  EXPECT_TRUE(widget->setProperty("palettePath", QStringLiteral("Maps")));
  EXPECT_EQ(widget->property("palettePath").toString(), "Maps\\");
  delete widget;
}

}  // namespace
