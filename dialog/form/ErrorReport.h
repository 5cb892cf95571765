// SPDX-License-Identifier: MIT
#pragma once
// The application's one error handler. File operations throw; every handler that the event
// loop calls catches at its top and passes the message here, and the operation stops.

#include <functional>
#include <string>

#include "dialog/DialogExport.h"

namespace tesmo {

using ErrorHandler = std::function<void(const std::string& message)>;

// Shows the message to the user (a message box when a GUI application runs, else stderr).
void ReportError(const std::string& message);

// Replaces the handler (tests collect the messages); returns the previous one. An empty
// handler restores the default.
TESMO_DIALOG_EXPORT ErrorHandler SetErrorHandler(ErrorHandler handler);

// Runs fn; an exception it throws is reported and swallowed. Returns false when fn threw.
TESMO_DIALOG_EXPORT bool RunReportingErrors(const std::function<void()>& fn);

}  // namespace tesmo
