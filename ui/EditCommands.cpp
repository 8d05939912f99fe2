// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditCommands.h"

#include <QCoreApplication>
#include <utility>

namespace tolvek {
namespace {

// QString holds UTF-16 units of two bytes, so a text of 5 units counts as 10.
std::size_t BytesOf(const QString& text) { return static_cast<std::size_t>(text.size()) * sizeof(QChar); }

std::size_t BytesOf(const PictureState& picture) { return picture.bytes.size() + picture.undecoded.size(); }

// Counts the texts, which can grow large, and leaves out the fixed size of the structs. The
// history adds up these figures to decide which old commands to forget.
std::size_t BytesOf(const StoredEdit& edit) {
  std::size_t bytes = edit.identifier.size() + HeldBytesOf(edit.before) + HeldBytesOf(edit.after);
  if (edit.shown) {
    const Thing& thing = edit.shown->thing;
    bytes += thing.Identifier.size() + thing.Name.size() + thing.Picture.size() + edit.shown->undecodedPicture.size();
    for (const std::string& stat : thing.Stats) bytes += stat.size();
  }
  return bytes;
}

}  // namespace

EditorTextCommand::EditorTextCommand(EditTarget& target, std::string thing, bool ofThing, QString editorName,
                                     QString before, QString after)
    : HistoryCommand(QCoreApplication::translate("EditCommands", "Ввод")),
      target_(target),
      thing_(std::move(thing)),
      ofThing_(ofThing),
      editor_(std::move(editorName)),
      before_(std::move(before)),
      after_(std::move(after)) {}

void EditorTextCommand::Show(const QString& text) {
  // The editor is found by name alone, so the right thing must be shown before its text is set.
  // The budget total belongs to no thing and leaves the selection as it is.
  if (ofThing_) target_.GoToThing(thing_);
  target_.SetEditorText(editor_, text);
}

void EditorTextCommand::undo() { Show(before_); }

void EditorTextCommand::Reapply() { Show(after_); }

std::size_t EditorTextCommand::HeldBytes() const {
  return thing_.size() + BytesOf(editor_) + BytesOf(before_) + BytesOf(after_);
}

// The names of thing and editor stay; the texts go, and EditHistory::CanUndo refuses the command
// from then on.
void EditorTextCommand::DropHeld() {
  before_ = QString();
  after_ = QString();
}

bool EditorTextCommand::mergeWith(const QUndoCommand* other) {
  // QUndoStack offers a command for merging only when both have the same id(), and among the
  // commands here this class alone returns 1, so the cast holds.
  const auto* typed = static_cast<const EditorTextCommand*>(other);
  // The new text must start where this one ended: "a" to "ab" followed by "ab" to "abc" merges
  // into "a" to "abc". If the text was changed in between, the steps stay apart. A forgotten
  // command has lost its texts and takes nothing more.
  if (Forgotten() || typed->ofThing_ != ofThing_ || typed->thing_ != thing_ || typed->editor_ != editor_ ||
      typed->before_ != after_) {
    return false;
  }
  // before_ stays, so one undo goes back to the text before the first of the merged steps.
  after_ = typed->after_;
  // Typed and taken back again: nothing is left to undo.
  setObsolete(after_ == before_);
  return true;
}

TypeCommand::TypeCommand(EditTarget& target, std::string thing, std::int32_t before, std::int32_t after)
    : HistoryCommand(QCoreApplication::translate("EditCommands", "Тип")),
      target_(target),
      thing_(std::move(thing)),
      before_(before),
      after_(after) {}

// SetThingType names no thing, so the thing has to be shown first; the same holds for the picture
// in PictureCommand.
void TypeCommand::undo() {
  target_.GoToThing(thing_);
  target_.SetThingType(before_);
}

void TypeCommand::Reapply() {
  target_.GoToThing(thing_);
  target_.SetThingType(after_);
}

std::size_t TypeCommand::HeldBytes() const { return thing_.size(); }

// The two type numbers take no counted bytes, so the identifier is all there is to drop.
void TypeCommand::DropHeld() { thing_ = std::string(); }

PictureCommand::PictureCommand(EditTarget& target, const QString& text, std::string thing, PictureState before,
                               PictureState after)
    : HistoryCommand(text),
      target_(target),
      thing_(std::move(thing)),
      before_(std::move(before)),
      after_(std::move(after)) {}

void PictureCommand::undo() {
  target_.GoToThing(thing_);
  target_.SetThingPicture(before_);
}

void PictureCommand::Reapply() {
  target_.GoToThing(thing_);
  target_.SetThingPicture(after_);
}

std::size_t PictureCommand::HeldBytes() const { return thing_.size() + BytesOf(before_) + BytesOf(after_); }

void PictureCommand::DropHeld() {
  before_ = PictureState();
  after_ = PictureState();
}

StoredThingCommand::StoredThingCommand(EditTarget& target, const QString& text, StoredEdit stored,
                                       std::optional<std::string> next)
    : HistoryCommand(text), target_(target), stored_(std::move(stored)), next_(std::move(next)) {}

// The file comes first: a restore that throws leaves the window untouched, and ShowWithEdits loads
// from the file, so it needs the old sections back in place. The sections in after are what the
// disk must hold for this undo.
void StoredThingCommand::undo() {
  target_.RestoreSections(stored_.before, stored_.after);
  target_.ShowWithEdits(stored_.identifier, stored_.shown);
}

void StoredThingCommand::Reapply() {
  target_.GoToThing(stored_.identifier);
  target_.RestoreSections(stored_.after, stored_.before);
  // With a next thing the redo ends on it, as the switch did. Without one the same thing stays in
  // the editors and only has to be marked as stored.
  if (next_) {
    target_.GoToThing(*next_);
  } else {
    // When shown is set, after must hold at least one state, since front() on an empty vector is
    // undefined.
    if (stored_.shown) target_.MarkStored(stored_.after.front().text, stored_.shown->thing);
  }
}

std::size_t StoredThingCommand::HeldBytes() const { return BytesOf(stored_); }

void StoredThingCommand::DropHeld() { stored_ = StoredEdit(); }

AddThingCommand::AddThingCommand(EditTarget& target, std::string left, std::optional<StoredEdit> stored,
                                 std::string added)
    : HistoryCommand(QCoreApplication::translate("EditCommands", "Добавить вещь")),
      target_(target),
      left_(std::move(left)),
      stored_(std::move(stored)),
      added_(std::move(added)) {}

// The store of the thing left is taken back before the list changes, because the restore can
// throw. Then the window returns to the thing left: with its unstored edits if a store was
// recorded, plainly if not, or to the first listed thing if none was being edited.
void AddThingCommand::undo() {
  if (stored_) target_.RestoreSections(stored_->before, stored_->after);
  target_.RemoveListedThing(added_);
  if (stored_) {
    target_.ShowWithEdits(left_, stored_->shown);
  } else if (left_.empty()) {
    target_.GoToFirstThing();
  } else {
    target_.GoToThing(left_);
  }
}

void AddThingCommand::Reapply() {
  if (!left_.empty()) target_.GoToThing(left_);
  if (stored_) target_.RestoreSections(stored_->after, stored_->before);
  // The thing must be on the list before GoToThing can show it.
  target_.InsertListedThing(-1, added_);
  target_.GoToThing(added_);
}

std::size_t AddThingCommand::HeldBytes() const {
  return left_.size() + added_.size() + (stored_ ? BytesOf(*stored_) : 0);
}

// An empty stored_ also means that nothing was stored, so undo could no longer tell the two cases
// apart; it is not reached, as EditHistory::CanUndo refuses a forgotten command.
void AddThingCommand::DropHeld() { stored_.reset(); }

DeleteThingCommand::DeleteThingCommand(EditTarget& target, StoredEdit erased, int index)
    : HistoryCommand(QCoreApplication::translate("EditCommands", "Удалить вещь")),
      target_(target),
      erased_(std::move(erased)),
      index_(index) {}

void DeleteThingCommand::undo() {
  // Each state is marked alongside, so the section returns next to others of its name and replaces
  // none of them.
  target_.RestoreSections(PutBackAlongside(erased_.before), erased_.after);
  // Listed again at its old index before ShowWithEdits, which works on a listed thing.
  target_.InsertListedThing(index_, erased_.identifier);
  target_.ShowWithEdits(erased_.identifier, erased_.shown);
}

void DeleteThingCommand::Reapply() {
  target_.GoToThing(erased_.identifier);
  // EraseFirstOf turns each recorded section that has a text into a state without one, which
  // stands for the erase; the full texts in before are what the disk must still hold.
  target_.RestoreSections(EraseFirstOf(erased_.before), erased_.before);
  target_.RemoveListedThing(erased_.identifier);
  // The thing removed was the one being edited, so no thing is shown until this call picks one.
  target_.GoToFirstThing();
}

std::size_t DeleteThingCommand::HeldBytes() const { return BytesOf(erased_); }

void DeleteThingCommand::DropHeld() { erased_ = StoredEdit(); }

}  // namespace tolvek
