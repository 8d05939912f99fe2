/*
 * Wraps one QUndoStack and bounds the memory its commands hold. Push adds a finished change, then
 * makes the oldest commands beyond the bound drop their data; they stay at the bottom of the
 * stack, and Undo stops above them. Changes recorded with RecordStoredChange go back through
 * Restore, which calls the restorer and then signals which things changed.
 */
#include "ui/EditHistory.h"

#include <utility>

namespace tolvek {
namespace {

// A change already stored: its first redo, at the push, has nothing left to do.
class StoredChangeCommand : public HistoryCommand {
 public:
  // The command lives in the stack that is a member of this history, so the reference does not
  // outlast it.
  StoredChangeCommand(EditHistory& history, const QString& text, std::vector<SectionState> before,
                      std::vector<SectionState> after)
      : HistoryCommand(text), history_(history), before_(std::move(before)), after_(std::move(after)) {}

  void undo() override { history_.Restore(before_); }
  void redo() override {
    if (pushed_) {
      history_.Restore(after_);
    }
    pushed_ = true;
  }
  std::size_t HeldBytes() const override { return HeldBytesOf(before_) + HeldBytesOf(after_); }

 protected:
  void DropHeld() override {
    before_ = {};
    after_ = {};
  }

 private:
  EditHistory& history_;
  std::vector<SectionState> before_;
  std::vector<SectionState> after_;
  bool pushed_ = false;
};

}  // namespace

// A state without a text counts only its identifier.
std::size_t HeldBytesOf(const std::vector<SectionState>& states) {
  std::size_t bytes = 0;
  for (const SectionState& state : states) bytes += state.identifier.size() + (state.text ? state.text->size() : 0);
  return bytes;
}

EditHistory::EditHistory(Restorer restore, QObject* parent, std::size_t mostHeldBytes)
    : QObject(parent), restore_(std::move(restore)), mostHeldBytes_(mostHeldBytes) {}

void EditHistory::Push(HistoryCommand* command) {
  // The push may merge the command into the one before and delete it.
  stack_.push(command);
  // Adds up from the newest command down. With a bound of 100 and sizes 60, 30 and 20 the sum
  // reaches 110 at the third, so that one and those older are forgotten. A newest command that
  // exceeds the bound alone is forgotten too.
  std::size_t held = 0;
  int index = stack_.count() - 1;
  for (; index >= 0 && !CommandAt(index)->Forgotten(); --index) {
    held += CommandAt(index)->HeldBytes();
    if (held > mostHeldBytes_) break;
  }
  // The stack hands out its commands as const; what they keep is the history's to bound.
  for (; index >= 0 && !CommandAt(index)->Forgotten(); --index) const_cast<HistoryCommand*>(CommandAt(index))->Forget();
}

void EditHistory::RecordStoredChange(const QString& text, std::vector<SectionState> before,
                                     std::vector<SectionState> after) {
  Push(new StoredChangeCommand(*this, text, std::move(before), std::move(after)));
}

// canUndo is tested first because it guarantees an index of at least 1; the command below the
// index is the next to be undone.
bool EditHistory::CanUndo() const { return stack_.canUndo() && !CommandAt(stack_.index() - 1)->Forgotten(); }

void EditHistory::Undo() {
  if (CanUndo()) stack_.undo();
}

void EditHistory::Redo() {
  if (CanRedo()) stack_.redo();
}

std::size_t EditHistory::HeldBytes() const {
  std::size_t held = 0;
  for (int index = stack_.count() - 1; index >= 0 && !CommandAt(index)->Forgotten(); --index) {
    held += CommandAt(index)->HeldBytes();
  }
  return held;
}

void EditHistory::Restore(const std::vector<SectionState>& states) {
  // When the restorer throws, no signal goes out, so windows do not refresh for a restore that
  // failed.
  restore_(states);
  std::vector<std::string> identifiers;
  identifiers.reserve(states.size());
  for (const SectionState& state : states) identifiers.push_back(state.identifier);
  emit sectionsRestored(identifiers);
}

}  // namespace tolvek
