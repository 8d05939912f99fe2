#include "ui/EditHistory.h"

#include <QUndoCommand>
#include <utility>

namespace tolvek {
namespace {

// A change already stored: its first redo, at the push, has nothing left to do.
class StoredChangeCommand : public QUndoCommand {
 public:
  StoredChangeCommand(EditHistory& history, const QString& text, std::vector<SectionState> before,
                      std::vector<SectionState> after)
      : QUndoCommand(text), history_(history), before_(std::move(before)), after_(std::move(after)) {}

  void undo() override { history_.Restore(before_); }
  void redo() override {
    if (pushed_) {
      history_.Restore(after_);
    }
    pushed_ = true;
  }

 private:
  EditHistory& history_;
  std::vector<SectionState> before_;
  std::vector<SectionState> after_;
  bool pushed_ = false;
};

}  // namespace

EditHistory::EditHistory(Restorer restore, QObject* parent) : QObject(parent), restore_(std::move(restore)) {}

void EditHistory::RecordStoredChange(const QString& text, std::vector<SectionState> before,
                                     std::vector<SectionState> after) {
  stack_.push(new StoredChangeCommand(*this, text, std::move(before), std::move(after)));
}

void EditHistory::Restore(const std::vector<SectionState>& states) {
  restore_(states);
  std::vector<std::string> identifiers;
  identifiers.reserve(states.size());
  for (const SectionState& state : states) identifiers.push_back(state.identifier);
  emit sectionsRestored(identifiers);
}

}  // namespace tolvek
