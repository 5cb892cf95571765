// SPDX-License-Identifier: MIT
#pragma once
// Renders the demo form and the open palette dialog to PNG files, without a person at the
// screen: the dialog is driven as a user would drive it, then confirmed.

#include <QString>

class TForm1;

// Writes demo-form.png, palette-dialog.png, palette-dialog-enhanced.png and
// demo-form-chosen.png into dir and prints
// their paths. Returns false when a file could not be written.
bool TakeScreenshots(TForm1& form, const QString& dir);
