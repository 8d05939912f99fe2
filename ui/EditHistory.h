#pragma once
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/SectionState.h"

namespace tolvek {

// A command of the edit history. What it keeps for its undo and redo (section texts, pictures)
// counts against the history's bound; once forgotten it keeps nothing and can no longer be
// undone.
class HistoryCommand : public QUndoCommand {
 public:
  using QUndoCommand::QUndoCommand;
  virtual std::size_t HeldBytes() const = 0;
  bool Forgotten() const { return forgotten_; }
  void Forget() {
    DropHeld();
    forgotten_ = true;
  }

 protected:
  virtual void DropHeld() = 0;

 private:
  bool forgotten_ = false;
};

// The edit history of the open things file, shared by every window that changes it: one
// QUndoStack. A change that is already stored in the file (a switch's store, an erase, a bulk
// write) is recorded with the thing sections as they stood before and after it; undoing it
// restores the sections from before, byte for byte and at their places, redoing it those from
// after. After each restore every window showing those things is told to refresh them.
// The history keeps at most mostHeldBytes for its changes: when a new change takes it past
// that, the oldest changes are forgotten, as many as it takes, and Undo stops before them.
class EditHistory : public QObject {
  Q_OBJECT

 public:
  // Makes the file's sections as recorded, as one write group (ThingStore::RestoreSections);
  // throws what the store throws, leaving the history where it was.
  using Restorer = std::function<void(const std::vector<SectionState>& states)>;

  static constexpr std::size_t kMostHeldBytes = std::size_t{512} << 20;

  explicit EditHistory(Restorer restore, QObject* parent = nullptr, std::size_t mostHeldBytes = kMostHeldBytes);

  // For what the windows show of it (texts, index, signals); changes go through Push, Undo and Redo.
  QUndoStack& Stack() { return stack_; }

  // Pushes a change that is done already (its first redo does nothing), then keeps the history
  // within its bound.
  void Push(HistoryCommand* command);
  // Records a stored change under text (what the Undo command names). The change is done
  // already: pushing it writes nothing.
  void RecordStoredChange(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after);

  bool CanUndo() const;
  bool CanRedo() const { return stack_.canRedo(); }
  // Nothing when there is nothing left to undo (or redo); throws what the command's restore throws.
  void Undo();
  void Redo();
  // What the changes not yet forgotten keep.
  std::size_t HeldBytes() const;

  // Restores the sections and then emits sectionsRestored with their identifiers: what every
  // command that undoes or redoes a stored change goes through.
  void Restore(const std::vector<SectionState>& states);

  // Forgets every change: another file was opened.
  void Clear() { stack_.clear(); }

 signals:
  // The sections of these things were restored by an undo or a redo; windows that show them
  // read them again.
  void sectionsRestored(const std::vector<std::string>& identifiers);

 private:
  const HistoryCommand* CommandAt(int index) const { return static_cast<const HistoryCommand*>(stack_.command(index)); }

  Restorer restore_;
  std::size_t mostHeldBytes_;
  QUndoStack stack_;
};

// What section states keep in memory.
std::size_t HeldBytesOf(const std::vector<SectionState>& states);

}  // namespace tolvek
