// SPDX-License-Identifier: MIT
#pragma once
// The dialog's undo history: every change the user makes to palettes or folders is one step
// that can be taken back and done again. Steps keep only what they changed; the history
// holds at most kMaxSteps steps and a byte budget, dropping the oldest first.

#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dialog/undo/UndoCommands.h"

class QUndoStack;

namespace tesmo {

class TAction;
class TPaletteFormPrivate;
struct TFolderItem;

class TUndoHistory : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxSteps = 100;
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

  explicit TUndoHistory(TPaletteFormPrivate& form);
  ~TUndoHistory() override;

  // "Undo <what>" and "Redo <what>", enabled only when there is a step to take.
  TAction* UndoAction() const { return undo_; }
  TAction* RedoAction() const { return redo_; }
  QUndoStack& Stack() const { return *stack_; }
  // Sets the two commands' captions and hints anew, in the language installed now. A step
  // keeps the name it was given in the language of its day.
  void Retranslate();

  // A step whose state before is now; its change is made next, and then it is pushed.
  template <class Step, class... Args>
  std::unique_ptr<Step> Begin(Args&&... args) {
    auto step = std::make_unique<Step>(std::forward<Args>(args)...);
    step->before = TViewState::Capture(form_, *this);
    return step;
  }
  // A step that keeps the rows' words and names as they are now, for a change in place;
  // nullptr when it could never be kept (the history is emptied then and says so).
  std::unique_ptr<TRowsStep> RowsBefore(const QString& text, TFolderItem* folder,
                                        std::vector<int> rows, bool namesOnly = false);
  // A step that keeps the rows about to be removed; nullptr as above.
  std::unique_ptr<TRowSetStep> RowsGoing(const QString& text, TFolderItem* folder,
                                         std::vector<int> rows);
  // The palettes a folder has now, open or not.
  int RowCount(const TFolderItem* folder) const;
  // Pushes a step for the palettes added to the top of a folder that had `rowsBefore`.
  void PushInserted(const QString& text, TFolderItem* folder, int rowsBefore, TViewState before);
  // Pushes a step for `count` palettes added to a folder at row `first` on.
  void PushAdded(const QString& text, TFolderItem* folder, int first, int count, TViewState before);

  // Takes a step that has already been done. Ignored while a step is being undone or redone.
  void Push(std::unique_ptr<TUndoStep> step);
  // Steps pushed between Begin and End become one step (a held button's repeats, say).
  void BeginGroup(const QString& text);
  void EndGroup();
  void Clear();

  // The bytes the steps keep, and the most they may keep.
  std::size_t Bytes() const;
  void SetMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }

  // The handle steps name a folder by; it outlives the folder's list item.
  std::shared_ptr<TFolderHandle> Handle(TFolderItem* item);
  // The folder's item is about to be deleted: its handle keeps what is needed to bring it
  // back.
  void FolderGoing(TFolderItem& item);
  // The folders were read again from disk: the steps of a folder that came back exactly as
  // it went name it again.
  void FoldersReread();
  // The item behind a handle, made again when a save deleted it; nullptr when it cannot be.
  TFolderItem* Resolve(const std::shared_ptr<TFolderHandle>& handle);

  // Rows of the folder moved by a change that is no step (the confirmed choice going into
  // Recent): the steps that name its rows by position, and all before them, are forgotten.
  void RowsShifted(TFolderItem* folder);

  // Forgets the top step when it is `step` and nothing was undone since; its change is taken
  // back by the caller.
  bool DropTop(const TUndoStep* step);
  const TUndoStep* Top() const;
  // The step the next undo takes back, and the one the next redo does again (or nullptr).
  const TUndoStep* NextUndo() const;
  const TUndoStep* NextRedo() const;

 private:
  friend class TStepCommand;
  void Enforce();
  // Drops the oldest steps, and then what is left to redo, while the history passes its bytes.
  void Trim();
  // Builds the stack again from its steps [first, end), which must all be done.
  void Keep(int first, int end);
  // Whether a step of this many bytes can be kept; when not, the history is emptied.
  bool Fits(std::size_t bytes, const QString& text);
  void UpdateActions();

  TPaletteFormPrivate& form_;
  QUndoStack* stack_;
  TAction* undo_;
  TAction* redo_;
  std::size_t maxBytes_ = kDefaultMaxBytes;
  bool replaying_ = false;
  // The text of a step too large to keep, shown until the next step.
  QString lost_;
  int groupDepth_ = 0;
  std::unique_ptr<TGroupStep> group_;
  std::unordered_map<TFolderItem*, std::shared_ptr<TFolderHandle>> handles_;
  // Handles of folders a save deleted, kept by the steps that name them.
  std::vector<std::weak_ptr<TFolderHandle>> gone_;
};

// The steps pushed while it lives are one step, even when the change stops with an error.
class TUndoGroup {
 public:
  TUndoGroup(TUndoHistory& history, const QString& text) : history_(history) {
    history_.BeginGroup(text);
  }
  ~TUndoGroup() { history_.EndGroup(); }
  TUndoGroup(const TUndoGroup&) = delete;
  TUndoGroup& operator=(const TUndoGroup&) = delete;

 private:
  TUndoHistory& history_;
};

}  // namespace tesmo
