// SPDX-License-Identifier: MIT
#include "dialog/form/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <new>

namespace tesmo {
namespace {

void DefaultHandler(const std::string& message) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          QString::fromStdString(message));
  } else {
    std::cerr << message << '\n';
  }
}

ErrorHandler& Handler() {
  static ErrorHandler handler = DefaultHandler;
  return handler;
}

}  // namespace

void ReportError(const std::string& message) {
  Handler()(message);
}

ErrorHandler SetErrorHandler(ErrorHandler handler) {
  ErrorHandler previous = Handler();
  Handler() = handler ? std::move(handler) : ErrorHandler(DefaultHandler);
  return previous;
}

bool RunReportingErrors(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::bad_alloc&) {
    ReportError(QCoreApplication::translate("tesmo::TErrorReport",
                                            "Not enough memory to finish the command; it stopped "
                                            "where it was.")
                    .toStdString());
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError(
        QCoreApplication::translate("tesmo::TErrorReport", "unexpected error").toStdString());
  }
  return false;
}

}  // namespace tesmo
