#pragma once
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <string>
#include <vector>

#include "model/SectionState.h"

namespace tolvek {

// The edit history of the open things file, shared by every window that changes it: one
// QUndoStack. A change that is already stored in the file (a switch's store, an erase, a bulk
// write) is recorded with the thing sections as they stood before and after it; undoing it
// restores the sections from before, byte for byte and at their places, redoing it those from
// after. After each restore every window showing those things is told to refresh them.
class EditHistory : public QObject {
  Q_OBJECT

 public:
  // Makes the file's sections as recorded, as one write group (ThingStore::RestoreSections);
  // throws what the store throws, leaving the history where it was.
  using Restorer = std::function<void(const std::vector<SectionState>& states)>;

  explicit EditHistory(Restorer restore, QObject* parent = nullptr);

  QUndoStack& Stack() { return stack_; }

  // Records a stored change under text (what the Undo command names). The change is done
  // already: pushing it writes nothing.
  void RecordStoredChange(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after);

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
  Restorer restore_;
  QUndoStack stack_;
};

}  // namespace tolvek
