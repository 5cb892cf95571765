// SPDX-License-Identifier: MIT
#include "dialog/undo/UndoHistory.h"

#include <QMenu>
#include <QUndoStack>

#include "dialog/form/Action.h"
#include "dialog/form/ErrorReport.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/palettes/PaletteMenu.h"
#include "dialog/undo/UndoCommands.h"
#include "palette/ContentHash.h"
#include "palette/NamesFile.h"

namespace tesmo {

// A step on Qt's stack. It is pushed after its change was made, so its first redo does
// nothing.
class TStepCommand : public QUndoCommand {
 public:
  TStepCommand(TUndoHistory& history, std::unique_ptr<TUndoStep> step)
      : QUndoCommand(step->Text()), history_(history), step_(std::move(step)) {}

  void undo() override {
    if (std::exchange(silent_, false)) return;
    Run([this] { step_->Undo(history_.form_, history_); });
  }
  void redo() override {
    if (std::exchange(pushed_, false)) return;
    Run([this] { step_->Redo(history_.form_, history_); });
  }
  std::unique_ptr<TUndoStep>& Step() { return step_; }
  // The next undo only moves the stack's index: the step is undone already.
  void Silence() { silent_ = true; }

 private:
  void Run(const std::function<void()>& fn) {
    history_.replaying_ = true;
    RunReportingErrors(fn);
    history_.replaying_ = false;
  }

  TUndoHistory& history_;
  std::unique_ptr<TUndoStep> step_;
  bool pushed_ = true;
  bool silent_ = false;
};

namespace {
TStepCommand* CommandAt(const QUndoStack& stack, int i) {
  return static_cast<TStepCommand*>(const_cast<QUndoCommand*>(stack.command(i)));
}
}  // namespace

TUndoHistory::TUndoHistory(TPaletteFormPrivate& form) : QObject(&form.q), form_(form) {
  stack_ = new QUndoStack(this);
  stack_->setUndoLimit(kMaxSteps);
  undo_ = form_.ui.ActionList1->Add(QStringLiteral("DoUndo"), {}, {}, QStringLiteral("Do_Verbs"));
  redo_ = form_.ui.ActionList1->Add(QStringLiteral("DoRedo"), {}, {}, QStringLiteral("Do_Verbs"));
  undo_->OnUpdate = [this](TAction&, QObject*) { UpdateActions(); };
  redo_->OnUpdate = [this](TAction&, QObject*) { UpdateActions(); };
  // An undone step may keep more than it did (the palettes a paste brought, say).
  undo_->OnExecute = [this](TAction&, QObject*) {
    stack_->undo();
    Trim();
  };
  redo_->OnExecute = [this](TAction&, QObject*) {
    stack_->redo();
    Trim();
  };
  connect(stack_, &QUndoStack::indexChanged, this, [this] { UpdateActions(); });
  Retranslate();

  // At the top of the palette list's menu.
  if (TPaletteMenu* menu = form_.PaletteMenu()) {
    QMenu* m = menu->Menu();
    QAction* first = m->actions().isEmpty() ? nullptr : m->actions().first();
    m->insertAction(first, undo_->Q());
    m->insertAction(first, redo_->Q());
    m->insertSeparator(first);
  }
}

TUndoHistory::~TUndoHistory() = default;

void TUndoHistory::Retranslate() {
  // The dialog's keys add themselves to the hints afterwards.
  undo_->Q()->setToolTip(tr("Undo the last change"));
  undo_->Q()->setStatusTip(tr("Undo the last change"));
  redo_->Q()->setToolTip(tr("Redo the change undone last"));
  redo_->Q()->setStatusTip(tr("Redo the change undone last"));
  UpdateActions();
}

void TUndoHistory::UpdateActions() {
  if (!lost_.isEmpty() && !stack_->canUndo()) {
    undo_->Q()->setText(tr("Cannot undo %1", "the name of the step that was too large").arg(lost_));
    undo_->SetEnabled(false);
  } else {
    undo_->Q()->setText(stack_->canUndo()
                            ? tr("Undo %1", "the name of the step").arg(stack_->undoText())
                            : tr("Undo"));
    undo_->SetEnabled(stack_->canUndo());
  }
  redo_->Q()->setText(stack_->canRedo()
                          ? tr("Redo %1", "the name of the step").arg(stack_->redoText())
                          : tr("Redo"));
  redo_->SetEnabled(stack_->canRedo());
}

bool TUndoHistory::Fits(std::size_t bytes, const QString& text) {
  if (bytes <= maxBytes_) return true;
  // A step of a group is named by the group.
  lost_ = group_ && !group_->Text().isEmpty() ? group_->Text() : text;
  stack_->clear();
  if (group_) group_ = std::make_unique<TGroupStep>(group_->Text());
  UpdateActions();
  return false;
}

int TUndoHistory::RowCount(const TFolderItem* folder) const {
  if (folder == nullptr || folder->Data == nullptr) return 0;
  return folder == form_.q.FOpenFolder ? form_.q.PalList->Count()
                                       : TFolderFiles::Rows(*folder->Data);
}

std::unique_ptr<TRowsStep> TUndoHistory::RowsBefore(const QString& text, TFolderItem* folder,
                                                    std::vector<int> rows, bool namesOnly) {
  if (replaying_ || folder == nullptr || rows.empty()) return nullptr;
  if (!Fits(TRowsStep::BytesFor(rows.size(), std::size_t(form_.q.FPaletteSize), namesOnly), text))
    return nullptr;
  return Begin<TRowsStep>(text, form_, Handle(folder), std::move(rows), namesOnly);
}

std::unique_ptr<TRowSetStep> TUndoHistory::RowsGoing(const QString& text, TFolderItem* folder,
                                                     std::vector<int> rows) {
  if (replaying_ || folder == nullptr || rows.empty()) return nullptr;
  if (!Fits(TRowsStep::BytesFor(rows.size(), std::size_t(form_.q.FPaletteSize), false), text))
    return nullptr;
  return Begin<TRowSetStep>(text, form_, Handle(folder), std::move(rows), false);
}

void TUndoHistory::PushInserted(const QString& text, TFolderItem* folder, int rowsBefore,
                                TViewState before) {
  if (replaying_ || folder == nullptr) return;
  PushAdded(text, folder, 0, RowCount(folder) - rowsBefore, std::move(before));
}

void TUndoHistory::PushAdded(const QString& text, TFolderItem* folder, int first, int count,
                             TViewState before) {
  if (replaying_ || folder == nullptr || count <= 0) return;
  std::vector<int> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rows[std::size_t(i)] = first + i;
  auto step = std::make_unique<TRowSetStep>(text, form_, Handle(folder), std::move(rows), true);
  step->before = std::move(before);
  Push(std::move(step));
}

void TUndoHistory::Push(std::unique_ptr<TUndoStep> step) {
  if (replaying_ || step == nullptr) return;
  step->after = TViewState::Capture(form_, *this);
  if (groupDepth_ > 0) {
    if (!group_) group_ = std::make_unique<TGroupStep>(QString());
    group_->Add(std::move(step));
    return;
  }
  lost_.clear();
  stack_->push(new TStepCommand(*this, std::move(step)));
  Enforce();
  UpdateActions();
}

void TUndoHistory::BeginGroup(const QString& text) {
  if (replaying_) return;
  if (groupDepth_++ == 0) group_ = std::make_unique<TGroupStep>(text);
}

void TUndoHistory::EndGroup() {
  if (replaying_ || groupDepth_ == 0 || --groupDepth_ > 0) return;
  std::unique_ptr<TGroupStep> group = std::move(group_);
  if (group == nullptr || group->Empty()) return;
  lost_.clear();
  if (group->Text().isEmpty()) group->SetText(group->First().Text());
  group->before = group->First().before;
  const TViewState after = group->Last().after;
  stack_->push(new TStepCommand(*this, std::move(group)));
  CommandAt(*stack_, stack_->count() - 1)->Step()->after = after;
  Enforce();
  UpdateActions();
}

void TUndoHistory::Clear() {
  stack_->clear();
  lost_.clear();
  group_.reset();
  groupDepth_ = 0;
  handles_.clear();
  gone_.clear();
  UpdateActions();
}

std::size_t TUndoHistory::Bytes() const {
  std::size_t bytes = 0;
  for (int i = 0; i < stack_->count(); ++i) bytes += CommandAt(*stack_, i)->Step()->Bytes();
  for (const auto& weak : gone_)
    if (const auto handle = weak.lock(); handle && handle->bitmap)
      bytes += handle->bitmap->WordCount() * 4u;
  return bytes;
}

void TUndoHistory::Enforce() {
  std::size_t total = Bytes();
  if (total <= maxBytes_ || stack_->count() == 0) return;
  const int count = stack_->count();
  TStepCommand* top = CommandAt(*stack_, count - 1);
  if (top->Step()->Bytes() > maxBytes_) {
    // Too large to keep: nothing before it can be undone either.
    const QString text = top->text();
    stack_->clear();
    lost_ = text;
    return;
  }
  int drop = 0;
  while (drop + 1 < count && total > maxBytes_)
    total -= CommandAt(*stack_, drop++)->Step()->Bytes();
  Keep(drop, stack_->index());
}

void TUndoHistory::Keep(int first, int end) {
  // Qt's stack drops steps only by its step limit: it is built again from the steps kept.
  std::vector<std::unique_ptr<TUndoStep>> steps;
  for (int i = first; i < end && i < stack_->count(); ++i)
    steps.push_back(std::move(CommandAt(*stack_, i)->Step()));
  stack_->clear();
  for (auto& step : steps) stack_->push(new TStepCommand(*this, std::move(step)));
}

void TUndoHistory::Trim() {
  std::size_t total = Bytes();
  if (total <= maxBytes_) return;
  const int index = stack_->index();
  const int count = stack_->count();
  int drop = 0;
  while (drop < index && total > maxBytes_) total -= CommandAt(*stack_, drop++)->Step()->Bytes();
  if (total > maxBytes_) {
    // What is left to redo is too large to keep.
    Keep(drop, index);
    UpdateActions();
    return;
  }
  Keep(drop, count);
  for (int i = index; i < count; ++i) {
    CommandAt(*stack_, stack_->index() - 1)->Silence();
    stack_->undo();
  }
  UpdateActions();
}

void TUndoHistory::RowsShifted(TFolderItem* folder) {
  const auto found = handles_.find(folder);
  if (found == handles_.end() || replaying_) return;
  const TFolderHandle* handle = found->second.get();
  // Steps undone already are kept only while none of them could redo at wrong positions;
  // the stack is built from done steps, so any change drops them.
  bool undoneUse = false;
  for (int i = stack_->index(); i < stack_->count(); ++i)
    undoneUse = undoneUse || CommandAt(*stack_, i)->Step()->UsesRowsOf(handle);
  int first = 0;
  for (int i = 0; i < stack_->index(); ++i)
    if (CommandAt(*stack_, i)->Step()->UsesRowsOf(handle)) first = i + 1;
  if (first == 0 && !undoneUse) return;
  Keep(first, stack_->index());
  UpdateActions();
}

std::shared_ptr<TFolderHandle> TUndoHistory::Handle(TFolderItem* item) {
  if (item == nullptr) return nullptr;
  auto& handle = handles_[item];
  if (!handle) {
    handle = std::make_shared<TFolderHandle>();
    handle->item = item;
  }
  return handle;
}

void TUndoHistory::FolderGoing(TFolderItem& item) {
  const auto found = handles_.find(&item);
  if (found == handles_.end()) return;
  TFolderHandle& handle = *found->second;
  handle.item = nullptr;
  handle.caption = item.Caption;
  if (item.Data != nullptr) {
    handle.bitmap = item.Data->Bitmap;
    handle.names = item.Data->Names;
  }
  // Kept by the steps that name it; none left, and it is gone.
  std::erase_if(gone_, [](const auto& weak) { return weak.expired(); });
  if (found->second.use_count() > 1) gone_.push_back(found->second);
  handles_.erase(found);
}

void TUndoHistory::FoldersReread() {
  for (const auto& weak : gone_) {
    const auto handle = weak.lock();
    if (!handle || handle->item != nullptr || !handle->bitmap) continue;
    TFolderItem* item = form_.q.FindFolder(handle->caption);
    if (item == nullptr || item->Data == nullptr || handles_.contains(item)) continue;
    // Read again only when first needed, it is read now to be compared.
    form_.folderFiles_.Open(item, form_.q.FPaletteSize);
    // Another program may have changed the file: steps would then name the wrong rows.
    if (HashBitmap(item->Data->Bitmap) != HashBitmap(*handle->bitmap) ||
        DigestOfNames(item->Data->Names) != DigestOfNames(handle->names))
      continue;
    handle->item = item;
    handle->bitmap.reset();
    handle->names = {};
    handles_[item] = handle;
  }
  std::erase_if(gone_, [](const auto& weak) {
    const auto handle = weak.lock();
    return handle == nullptr || handle->item != nullptr;
  });
  UpdateActions();
}

TFolderItem* TUndoHistory::Resolve(const std::shared_ptr<TFolderHandle>& handle) {
  if (handle == nullptr) return nullptr;
  if (handle->item != nullptr || !handle->bitmap) return handle->item;
  // A save deleted the folder; it comes back as it was then, marked deleted.
  // Not over a folder that took its name meanwhile.
  if (form_.q.FindFolder(handle->caption) != nullptr) return nullptr;
  TFolderItem* item = form_.q.BmpList->Item(form_.q.AddFolder(handle->caption));
  if (item == nullptr || item->Data == nullptr) return nullptr;
  item->Data->Bitmap = std::move(*handle->bitmap);
  item->Data->Names = std::move(handle->names);
  handle->bitmap.reset();
  handle->names = {};
  handle->item = item;
  handles_[item] = handle;
  form_.q.BmpList->SetCut(*item, true);
  form_.q.SortFolders();
  return item;
}

const TUndoStep* TUndoHistory::Top() const {
  if (stack_->index() == 0 || stack_->index() != stack_->count()) return nullptr;
  return CommandAt(*stack_, stack_->index() - 1)->Step().get();
}

const TUndoStep* TUndoHistory::NextUndo() const {
  if (stack_->index() == 0) return nullptr;
  return CommandAt(*stack_, stack_->index() - 1)->Step().get();
}

const TUndoStep* TUndoHistory::NextRedo() const {
  if (stack_->index() >= stack_->count()) return nullptr;
  return CommandAt(*stack_, stack_->index())->Step().get();
}

bool TUndoHistory::DropTop(const TUndoStep* step) {
  if (step == nullptr || Top() != step) return false;
  // Qt's stack removes an obsolete step in place of undoing it: the caller puts the words
  // back itself, following the palette wherever it went.
  CommandAt(*stack_, stack_->index() - 1)->setObsolete(true);
  stack_->undo();
  return true;
}

}  // namespace tesmo
