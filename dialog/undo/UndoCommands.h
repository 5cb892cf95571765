// SPDX-License-Identifier: MIT
#pragma once
// The steps of the undo history. A step names its folder by a handle, keeps only what it
// changed, and holds the other state of what it changed: undoing puts back what was before
// and keeps what it replaced for redoing, and the other way round.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "palette/Bitmap.h"
#include "palette/RowNames.h"

namespace tesmo {

class TPaletteFormPrivate;
class TUndoHistory;
struct TFolderItem;

// A folder as the history knows it: its list item while that exists, or what it takes to
// make the folder again once a save deleted it.
struct TFolderHandle {
  TFolderItem* item = nullptr;
  QString caption;
  std::optional<tesmo::Bitmap> bitmap;
  RowNames names;
};
using TFolderRef = std::shared_ptr<TFolderHandle>;

// Rows as ascending [first, last] ranges: a selection of thousands of palettes is a few.
using TRowRanges = std::vector<std::pair<int, int>>;
TRowRanges RangesOf(const std::vector<int>& rows);

// What the user sees: the open folder, the selected palettes and the active palette.
struct TViewState {
  TFolderRef open;
  TRowRanges selection;
  TFolderRef choice;
  int choiceIndex = -1;

  static TViewState Capture(TPaletteFormPrivate& form, TUndoHistory& history);
  void Restore(TPaletteFormPrivate& form) const;
  std::size_t Bytes() const { return sizeof(*this) + selection.size() * sizeof(selection[0]); }
};

class TUndoStep {
 public:
  explicit TUndoStep(QString text) : text_(std::move(text)) {}
  virtual ~TUndoStep() = default;

  const QString& Text() const { return text_; }
  void SetText(QString text) { text_ = std::move(text); }
  TViewState before;
  TViewState after;

  void Undo(TPaletteFormPrivate& form, TUndoHistory& history);
  void Redo(TPaletteFormPrivate& form, TUndoHistory& history);
  // The change alone, the view left as it is: for a step whose view the next one sets at once.
  void UndoChange(TPaletteFormPrivate& form, TUndoHistory& history) { Back(form, history); }
  void RedoChange(TPaletteFormPrivate& form, TUndoHistory& history) { Again(form, history); }
  // The folder whose palettes the step only moves (rows change places, none come or go), or
  // nullptr.
  virtual const TFolderHandle* MovesRowsOf() const { return nullptr; }
  // Bytes the step keeps.
  virtual std::size_t Bytes() const { return sizeof(*this) + before.Bytes() + after.Bytes(); }
  // Whether the step names palettes of the folder by their positions.
  virtual bool UsesRowsOf(const TFolderHandle* /*folder*/) const { return false; }

 protected:
  virtual void Back(TPaletteFormPrivate& form, TUndoHistory& history) = 0;
  virtual void Again(TPaletteFormPrivate& form, TUndoHistory& history) = 0;

 private:
  QString text_;
};

// Opens the handle's folder; the folder's item, or nullptr when it is gone.
TFolderItem* OpenFolderOf(TPaletteFormPrivate& form, TUndoHistory& history,
                          const TFolderRef& folder);

// The words and names of some rows, changed in place.
class TRowsStep : public TUndoStep {
 public:
  // Keeps the rows' present words (unless namesOnly) and names: call before the change.
  TRowsStep(QString text, TPaletteFormPrivate& form, TFolderRef folder, std::vector<int> rows,
            bool namesOnly = false);
  // A step whose words before the change are given (they are gone from the rows already).
  void SetWordsBefore(std::size_t index, std::span<const std::uint32_t> words);
  void SetNameBefore(std::size_t index, const QString& name) { names_[index] = name; }
  std::size_t Bytes() const override;
  // Bytes such a step would keep for this many rows.
  static std::size_t BytesFor(std::size_t rows, std::size_t width, bool namesOnly);

  bool UsesRowsOf(const TFolderHandle* folder) const override { return folder_.get() == folder; }

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override { Swap(form, history); }
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override { Swap(form, history); }

 private:
  void Swap(TPaletteFormPrivate& form, TUndoHistory& history);
  TFolderRef folder_;
  std::vector<int> rows_;
  std::size_t width_;
  bool namesOnly_;
  std::vector<std::uint32_t> words_;
  std::vector<QString> names_;
};

// A change that undoes itself by its inverse: a flip, or a rotation by an amount.
class TInvertStep : public TUndoStep {
 public:
  enum class Kind { Flip, Rotate };
  TInvertStep(QString text, TFolderRef folder, TRowRanges rows, Kind kind, std::uint32_t mask,
              std::int64_t amount = 0)
      : TUndoStep(std::move(text)),
        folder_(std::move(folder)),
        rows_(std::move(rows)),
        kind_(kind),
        mask_(mask),
        amount_(amount) {}
  std::size_t Bytes() const override {
    return TUndoStep::Bytes() + rows_.size() * sizeof(rows_[0]);
  }

  bool UsesRowsOf(const TFolderHandle* folder) const override { return folder_.get() == folder; }

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override {
    Apply(form, history, true);
  }
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override {
    Apply(form, history, false);
  }

 private:
  void Apply(TPaletteFormPrivate& form, TUndoHistory& history, bool inverse);
  TFolderRef folder_;
  TRowRanges rows_;
  Kind kind_;
  std::uint32_t mask_;
  std::int64_t amount_;
};

// Rows that came (a paste, a duplicate, a split) or went (a delete, a clear). While the
// rows are in the folder the step keeps only their positions.
class TRowSetStep : public TUndoStep {
 public:
  // Rows at these ascending positions were inserted (present) or are about to be removed:
  // a removal keeps their words and names now.
  TRowSetStep(QString text, TPaletteFormPrivate& form, TFolderRef folder,
              std::vector<int> positions, bool inserted);
  std::size_t Bytes() const override;

  bool UsesRowsOf(const TFolderHandle* folder) const override { return folder_.get() == folder; }

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override { Toggle(form, history); }
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override { Toggle(form, history); }

 private:
  void Take(TPaletteFormPrivate& form);
  void Put(TPaletteFormPrivate& form);
  void Toggle(TPaletteFormPrivate& form, TUndoHistory& history);
  TFolderRef folder_;
  std::vector<int> positions_;
  bool present_;
  std::size_t width_;
  // The rows' words while they are out of the folder, one after the other: put back, the
  // palettes keep this block as their words.
  std::shared_ptr<std::uint32_t[]> words_;
  std::size_t wordCount_ = 0;
  std::vector<QString> names_;
};

// Palettes that moved one row: in each [first, last] span the first palette went to the
// span's end (up: the palettes below it each moved up a row) or the last to its start (down).
class TMoveStep : public TUndoStep {
 public:
  TMoveStep(QString text, TFolderRef folder, TRowRanges spans, bool up)
      : TUndoStep(std::move(text)), folder_(std::move(folder)), spans_(std::move(spans)), up_(up) {}
  std::size_t Bytes() const override {
    return TUndoStep::Bytes() + spans_.size() * sizeof(spans_[0]);
  }

  const TFolderHandle* MovesRowsOf() const override { return folder_.get(); }
  bool UsesRowsOf(const TFolderHandle* folder) const override { return folder_.get() == folder; }

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override;
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override;

 private:
  TFolderRef folder_;
  TRowRanges spans_;
  bool up_;
};

// Steps made as one (a held button's repeats, a cut).
class TGroupStep : public TUndoStep {
 public:
  explicit TGroupStep(QString text) : TUndoStep(std::move(text)) {}
  void Add(std::unique_ptr<TUndoStep> step) { steps_.push_back(std::move(step)); }
  bool Empty() const { return steps_.empty(); }
  const TUndoStep& First() const { return *steps_.front(); }
  const TUndoStep& Last() const { return *steps_.back(); }
  bool UsesRowsOf(const TFolderHandle* folder) const override {
    for (const auto& step : steps_)
      if (step->UsesRowsOf(folder)) return true;
    return false;
  }
  std::size_t Bytes() const override;

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override;
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override;

 private:
  std::vector<std::unique_ptr<TUndoStep>> steps_;
};

// A folder marked deleted, or undeleted.
class TFolderCutStep : public TUndoStep {
 public:
  TFolderCutStep(QString text, TFolderRef folder)
      : TUndoStep(std::move(text)), folder_(std::move(folder)) {}

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override { Toggle(form, history); }
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override { Toggle(form, history); }

 private:
  void Toggle(TPaletteFormPrivate& form, TUndoHistory& history);
  TFolderRef folder_;
};

// A folder renamed (its file follows the name).
class TFolderRenameStep : public TUndoStep {
 public:
  TFolderRenameStep(QString text, TFolderRef folder, QString from, QString to)
      : TUndoStep(std::move(text)),
        folder_(std::move(folder)),
        from_(std::move(from)),
        to_(std::move(to)) {}

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override {
    Name(form, history, from_);
  }
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override {
    Name(form, history, to_);
  }

 private:
  void Name(TPaletteFormPrivate& form, TUndoHistory& history, const QString& name);
  TFolderRef folder_;
  QString from_;
  QString to_;
};

// A new folder: undone, it goes while it is empty and was never saved, and is marked deleted
// otherwise.
class TNewFolderStep : public TUndoStep {
 public:
  TNewFolderStep(QString text, TFolderRef folder)
      : TUndoStep(std::move(text)), folder_(std::move(folder)) {}

 protected:
  void Back(TPaletteFormPrivate& form, TUndoHistory& history) override;
  void Again(TPaletteFormPrivate& form, TUndoHistory& history) override;

 private:
  TFolderRef folder_;
};

}  // namespace tesmo
