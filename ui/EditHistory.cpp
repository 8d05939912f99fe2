// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditHistory.h"

#include <QAction>
#include <utility>

#include "model/ThingStore.h"
#include "ui/WindowShortcuts.h"

namespace tolvek {
namespace {

// A change already stored: its first redo, at the push, has nothing left to do. Undoing it
// expects the sections as it left them, redoing it as they were before it.
class StoredChangeCommand : public HistoryCommand {
 public:
  StoredChangeCommand(EditHistory& history, const QString& text, std::vector<SectionState> before,
                      std::vector<SectionState> after, bool erase)
      : HistoryCommand(text), history_(history), before_(std::move(before)), after_(std::move(after)), erase_(erase) {}

  void undo() override { history_.Restore(erase_ ? PutBackAlongside(before_) : before_, after_); }
  std::size_t HeldBytes() const override { return HeldBytesOf(before_) + HeldBytesOf(after_); }

 protected:
  void Reapply() override { history_.Restore(erase_ ? EraseFirstOf(before_) : after_, before_); }
  void DropHeld() override {
    before_ = {};
    after_ = {};
  }

 private:
  EditHistory& history_;
  std::vector<SectionState> before_;
  std::vector<SectionState> after_;
  bool erase_;
};

// A step the user refused before another program's change: it ends without changing anything.
struct StepRefused {};

}  // namespace

// A state without a text counts only its identifier.
std::size_t HeldBytesOf(const std::vector<SectionState>& states) {
  std::size_t bytes = 0;
  for (const SectionState& state : states) bytes += state.identifier.size() + (state.text ? state.text->size() : 0);
  return bytes;
}

std::vector<SectionState> PutBackAlongside(std::vector<SectionState> erased) {
  for (SectionState& state : erased) state.alongside = true;
  return erased;
}

std::vector<SectionState> EraseFirstOf(const std::vector<SectionState>& erased) {
  std::vector<SectionState> states;
  for (const SectionState& state : erased) {
    if (state.text) states.push_back({state.identifier, std::nullopt, state.place});
  }
  return states;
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
  Push(new StoredChangeCommand(*this, text, std::move(before), std::move(after), false));
}

void EditHistory::RecordErase(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after) {
  Push(new StoredChangeCommand(*this, text, std::move(before), std::move(after), true));
}

namespace {

// The action's text names the step it takes, "Отменить «Сохранить вещь»", and is the bare word
// while there is none.
void NameTheStep(QAction* action, const QString& bare, const QString& named, const QString& step) {
  action->setText(step.isEmpty() ? bare : named.arg(step));
}

QAction* StepAction(QAction* action, const char* objectName, WindowCommand command, std::function<void()> step) {
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcuts(KeysOf(command));
  action->setShortcutContext(Qt::WindowShortcut);
  // The stack's own connection would undo past the window's question and its error box.
  QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
  QObject::connect(action, &QAction::triggered, action, [step = std::move(step)] { step(); });
  return action;
}

}  // namespace

QAction* EditHistory::CreateUndoAction(QObject* parent, std::function<void()> step) {
  QAction* action =
      StepAction(stack_.createUndoAction(parent, tr("Отменить")), "UndoAction", WindowCommand::Undo, std::move(step));
  const auto name = [action](const QString& text) { NameTheStep(action, tr("&Отменить"), tr("&Отменить «%1»"), text); };
  connect(&stack_, &QUndoStack::undoTextChanged, action, name);
  name(stack_.undoText());
  return action;
}

QAction* EditHistory::CreateRedoAction(QObject* parent, std::function<void()> step) {
  QAction* action =
      StepAction(stack_.createRedoAction(parent, tr("Повторить")), "RedoAction", WindowCommand::Redo, std::move(step));
  const auto name = [action](const QString& text) {
    NameTheStep(action, tr("&Повторить"), tr("&Повторить «%1»"), text);
  };
  connect(&stack_, &QUndoStack::redoTextChanged, action, name);
  name(stack_.redoText());
  return action;
}

// canUndo is tested first because it guarantees an index of at least 1; the command below the
// index is the next to be undone.
bool EditHistory::CanUndo() const { return stack_.canUndo() && !CommandAt(stack_.index() - 1)->Forgotten(); }

void EditHistory::Undo() {
  if (CanUndo()) Step([this] { stack_.undo(); });
}

void EditHistory::Redo() {
  if (CanRedo()) Step([this] { stack_.redo(); });
}

void EditHistory::Step(const std::function<void()>& step) {
  keptFromDisk_.reset();
  try {
    step();
  } catch (const StepRefused&) {
    // The stack stays where it was: the command threw before it changed anything.
    if (!keptFromDisk_) return;
    const std::string identifier = *std::exchange(keptFromDisk_, std::nullopt);
    // The history no longer leads back to this file.
    stack_.clear();
    emit sectionsRestored({identifier});
  }
}

std::size_t EditHistory::HeldBytes() const {
  std::size_t held = 0;
  for (int index = stack_.count() - 1; index >= 0 && !CommandAt(index)->Forgotten(); --index) {
    held += CommandAt(index)->HeldBytes();
  }
  return held;
}

void EditHistory::Restore(const std::vector<SectionState>& states, const std::vector<SectionState>& expected) {
  std::vector<SectionState> expecting = expected;
  for (;;) {
    try {
      restore_(states, expecting);
      break;
    } catch (const ThingChangedOnDiskError& changed) {
      switch (ask_ ? ask_(changed.Identifier()) : OutsideChangeAnswer::Cancel) {
        case OutsideChangeAnswer::Overwrite:
          // Over the section as it stands now; a change made since the question asks again.
          for (SectionState& state : expecting) {
            if (state.identifier == changed.Identifier()) state.text = changed.SectionOnDisk();
          }
          continue;
        case OutsideChangeAnswer::LoadFromDisk: keptFromDisk_ = changed.Identifier(); throw StepRefused();
        case OutsideChangeAnswer::Cancel: throw StepRefused();
      }
      throw StepRefused();
    }
  }
  std::vector<std::string> identifiers;
  identifiers.reserve(states.size());
  for (const SectionState& state : states) identifiers.push_back(state.identifier);
  emit sectionsRestored(identifiers);
}

}  // namespace tolvek
