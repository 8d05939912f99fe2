// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/SectionState.h"
#include "ui/Boxes.h"

class QAction;

namespace tolvek {

class ThingChangedOnDiskError;

// A command of the edit history. What it keeps for its undo and redo (section texts, pictures)
// counts against the history's bound; once forgotten it keeps nothing and can no longer be
// undone. Every command is pushed when its change is done already: its first redo, the push's,
// does nothing, and later ones Reapply the change.
class HistoryCommand : public QUndoCommand {
 public:
  using QUndoCommand::QUndoCommand;
  virtual std::size_t HeldBytes() const = 0;
  bool Forgotten() const { return forgotten_; }
  void Forget() {
    DropHeld();
    forgotten_ = true;
  }
  void redo() final {
    if (pushed_) Reapply();
    pushed_ = true;
  }

 protected:
  virtual void Reapply() = 0;
  virtual void DropHeld() = 0;

 private:
  bool forgotten_ = false;
  bool pushed_ = false;
};

// The edit history of the open things file, shared by every window that changes it: one
// QUndoStack. A change that is already stored in the file (a switch's store, an erase, a bulk
// write) is recorded with the thing sections as they stood before and after it; undoing it
// restores the sections from before, byte for byte and at their places, redoing it those from
// after, each only while the sections on disk stand as the step left them: when another program
// changed one of them meanwhile, the user is asked as a store asks (overwrite it, keep the disk's
// version and forget the history, or cancel, which leaves the disk and the history as they were).
// After each restore every window showing those things is told to refresh them.
// The history keeps at most mostHeldBytes for its changes: when a new change takes it past
// that, the oldest changes are forgotten, as many as it takes, and Undo stops before them.
class EditHistory : public QObject {
  Q_OBJECT

 public:
  // Makes the file's sections as recorded, as one write group, provided the first section of
  // each name of `expected` stands so on disk (ThingStore::RestoreSections); throws what the
  // store throws, ThingChangedOnDiskError among it, leaving the history where it was.
  using Restorer =
      std::function<void(const std::vector<SectionState>& states, const std::vector<SectionState>& expected)>;
  // Asked when a step finds a thing changed on disk by another program: the thing's identifier
  // (Windows-1251). Without one, such a step is cancelled.
  using OutsideChangeQuestion = std::function<OutsideChangeAnswer(const std::string& identifier)>;

  static constexpr std::size_t kMostHeldBytes = std::size_t{512} << 20;

  explicit EditHistory(Restorer restore, QObject* parent = nullptr, std::size_t mostHeldBytes = kMostHeldBytes);
  void SetOutsideChangeQuestion(OutsideChangeQuestion ask) { ask_ = std::move(ask); }

  // For what the windows show of it (texts, index, signals); changes go through Push, Undo and Redo.
  QUndoStack& Stack() { return stack_; }
  // A window's Undo and Redo actions, made by the stack (their text names the step; enabled while
  // there is one to undo or redo) with the keys of Undo and Redo. Triggering one runs `step` (the
  // window's Undo or Redo, which shows what fails), never the stack directly.
  QAction* CreateUndoAction(QObject* parent, std::function<void()> step);
  QAction* CreateRedoAction(QObject* parent, std::function<void()> step);

  // Pushes a change that is done already (its first redo does nothing), then keeps the history
  // within its bound.
  void Push(HistoryCommand* command);
  // Records a stored change under text (what the Undo command names). The change is done
  // already: pushing it writes nothing.
  void RecordStoredChange(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after);
  // Records an erase of the first section of each of those names, as EraseFirstSection makes
  // it: undoing it puts each back alongside the others of its name, redoing it erases the first
  // again.
  void RecordErase(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after);

  bool CanUndo() const;
  bool CanRedo() const { return stack_.canRedo(); }
  // Nothing when there is nothing left to undo (or redo); throws what the command's restore throws.
  // A step that the user cancelled before another program's change stays where it was; one for
  // which the user kept the disk's version forgets the history and emits sectionsRestored for
  // that thing, so that the windows show it as it is on disk.
  void Undo();
  void Redo();
  // What the changes not yet forgotten keep.
  std::size_t HeldBytes() const;

  // Restores the sections, provided those of `expected` stand so on disk (else the question),
  // and then emits sectionsRestored with their identifiers: what every command that undoes or
  // redoes a stored change goes through.
  void Restore(const std::vector<SectionState>& states, const std::vector<SectionState>& expected);

  // Forgets every change: another file was opened.
  void Clear() { stack_.clear(); }

 signals:
  // The sections of these things were restored by an undo or a redo; windows that show them
  // read them again.
  void sectionsRestored(const std::vector<std::string>& identifiers);

 private:
  const HistoryCommand* CommandAt(int index) const { return static_cast<const HistoryCommand*>(stack_.command(index)); }
  // Runs an undo or redo of the stack, ending a step that the user refused.
  void Step(const std::function<void()>& step);

  Restorer restore_;
  OutsideChangeQuestion ask_;
  // The thing whose version on disk the user kept in the step running now.
  std::optional<std::string> keptFromDisk_;
  std::size_t mostHeldBytes_;
  QUndoStack stack_;
};

// What section states keep in memory.
std::size_t HeldBytesOf(const std::vector<SectionState>& states);

// The states that undo an erase of the first sections of those names (each put back alongside the
// others of its name), and those that redo it (each name's first section erased).
std::vector<SectionState> PutBackAlongside(std::vector<SectionState> erased);
std::vector<SectionState> EraseFirstOf(const std::vector<SectionState>& erased);

}  // namespace tolvek
