// SPDX-License-Identifier: MIT
// Project1: the demo host of the palette dialog.
//   Project1                  opens the demo form
//   Project1 --screenshot DIR renders the demo form and the open palette dialog to PNG files
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <iostream>

#include "demo/Screenshots.h"
#include "demo/Unit1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Project1"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Demo host of the palette dialog."));
  parser.addHelpOption();
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral(
          "Render the demo form and the palette dialog to PNG files in <dir>, then quit."),
      QStringLiteral("dir"));
  parser.addOption(screenshot);
  parser.process(app);

  TForm1 form;
  if (parser.isSet(screenshot)) {
    const QString dir = parser.value(screenshot);
    if (!QDir().mkpath(dir)) {
      std::cerr << "Project1: cannot create " << dir.toStdString() << '\n';
      return 1;
    }
    return TakeScreenshots(form, dir) ? 0 : 1;
  }
  form.show();
  return app.exec();
}
