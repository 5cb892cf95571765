// SPDX-License-Identifier: MIT
#pragma once
// Palettes by the names a host gives them: "Folder/name", or "Folder/№n" for a palette
// without a name (n as the palette list numbers it), or a bare name. The dialog opens on a
// palette so named, or, when no folder was opened in this program yet, on the palette
// confirmed last.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "dialog/DialogExport.h"

namespace tesmo {

class TPaletteFormPrivate;
struct TFolderItem;

class TESMO_DIALOG_EXPORT TChoiceNames {
 public:
  explicit TChoiceNames(TPaletteFormPrivate& form) : form_(form) {}

  // "Folder/name" of a row of a folder; "Folder/№n" when the palette has no name.
  QString FullName(const TFolderItem* folder, int row) const;
  // The active palette's full name; empty without a valid choice.
  QString ChoiceFullName() const;

  struct Found {
    TFolderItem* folder = nullptr;
    int row = -1;
  };
  // The palette of that name, ignoring case: "Folder/name" or "Folder/№n" in that folder,
  // else a bare name in every folder; the first match in folder order. Names are those the
  // folders hold since they were read (by the names file reader); no file is opened here.
  std::optional<Found> Find(const QString& name) const;

  // Makes the palette the active one: its folder open, it alone selected and in view.
  // False (nothing changes) when there is no such palette.
  bool Choose(const QString& name);
  // The dialog's next run opens on this palette, if there is one then; empty for none.
  void OpenAtNextRun(const QString& name) { pending_ = name; }
  // At the start of a run: chooses the palette asked for, once. False when none was asked
  // for or it is not there.
  bool ChoosePending();
  // Chooses the palette confirmed last (row 0 of Recent) where it came from: the first row
  // in folder order with its name, words alike preferred; else row 0 of Recent itself.
  // When Recent is empty (nothing was ever confirmed), the recommended map instead,
  // kRecommendedPalette, if the folders hold it. False when neither is there.
  bool ChooseLastConfirmed();
  // The palette a new user's first run opens on: viridis of the built-in catalogue.
  static constexpr const char* kRecommendedPalette = "Sequential/viridis";

  // Called as a run ends with a confirmed choice, before it enters Recent: the full name the
  // host reads as the confirmed palette's. A palette chosen in Recent is then its row 0.
  void NoteConfirmed();
  QString ConfirmedName() const { return confirmed_; }

 private:
  int RowCount(const TFolderItem* folder) const;
  // The first row of folder named name (ignoring case), or -1.
  int RowNamed(const TFolderItem* folder, const QString& name) const;
  void Choose(Found found);
  std::span<const std::uint32_t> Words(const TFolderItem* folder, int row) const;
  // Where Recent's first row came from, as far as its name tells.
  std::optional<Found> FindOrigin(const TFolderItem* recent) const;

  TPaletteFormPrivate& form_;
  QString pending_;
  QString confirmed_;
};

}  // namespace tesmo
