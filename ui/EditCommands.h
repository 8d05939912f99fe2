// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/SectionState.h"
#include "model/Thing.h"
#include "ui/EditHistory.h"

namespace tolvek {

// What the editors show of a thing: the thing as they give it, and the bytes of a custom picture
// of which no frame decoded (kept so that a store writes them back).
struct ShownThing {
  Thing thing;
  std::string undecodedPicture;
};

// The thing picture: its catalogue ID (0 for a custom picture or none), the bytes shown (empty
// for none), and the custom bytes kept undecoded.
struct PictureState {
  std::int32_t imageId = 0;
  std::string bytes;
  std::string undecoded;
  friend bool operator==(const PictureState&, const PictureState&) = default;
};

// A store or an erase of one thing's section, recorded: its section before and after, and what
// the editors showed of the thing at that moment (nothing: what the file holds).
struct StoredEdit {
  std::string identifier;
  std::vector<SectionState> before;
  std::vector<SectionState> after;
  std::optional<ShownThing> shown;
};

// What the window's edit commands ask of the window. None of it records anything in the history.
class EditTarget {
 public:
  virtual ~EditTarget() = default;
  // Shows that listed thing in the editors: nothing when it is the thing being edited, else it is
  // selected and loaded from the file as it stands, without storing the one being left.
  virtual void GoToThing(const std::string& identifier) = 0;
  // The same for the first listed thing, or the state without a thing when none is listed.
  virtual void GoToFirstThing() = 0;
  virtual void SetEditorText(const QString& editorName, const QString& text) = 0;
  virtual void SetThingType(std::int32_t typeId) = 0;
  virtual void SetThingPicture(const PictureState& picture) = 0;
  // Makes the file's sections as recorded (one write group), provided those of `expected` stand
  // so on disk (EditHistory::Restore), and tells every window about them.
  virtual void RestoreSections(const std::vector<SectionState>& states, const std::vector<SectionState>& expected) = 0;
  // Loads the listed thing from the file as it stands and then shows the recorded values, if any,
  // in its editors: the thing as it was, edits unstored, before a store or an erase.
  virtual void ShowWithEdits(const std::string& identifier, const std::optional<ShownThing>& shown) = 0;
  // The thing being edited now stands in the file as shown, in this section text.
  virtual void MarkStored(const std::optional<std::string>& section, const Thing& stored) = 0;
  virtual void InsertListedThing(int index, const std::string& identifier) = 0;
  // Takes the thing off the list; when it is the thing being edited, no thing is from then on.
  virtual void RemoveListedThing(const std::string& identifier) = 0;
};

// The commands of the window's edits. Each is pushed when its change is done already; later undos
// and redos first show the thing they belong to. An undo or redo whose restore of sections fails
// throws before it changes anything of the window.

// A text typed into an editor; typing on in the same editor of the same thing merges into it.
// ofThing false: the budget total, which belongs to no thing.
class EditorTextCommand : public HistoryCommand {
 public:
  EditorTextCommand(EditTarget& target, std::string thing, bool ofThing, QString editorName, QString before,
                    QString after);
  void undo() override;
  std::size_t HeldBytes() const override;
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override;

 protected:
  void Reapply() override;
  void DropHeld() override;

 private:
  void Show(const QString& text);
  EditTarget& target_;
  std::string thing_;
  bool ofThing_;
  QString editor_;
  QString before_;
  QString after_;
};

class TypeCommand : public HistoryCommand {
 public:
  TypeCommand(EditTarget& target, std::string thing, std::int32_t before, std::int32_t after);
  void undo() override;
  std::size_t HeldBytes() const override;

 protected:
  void Reapply() override;
  void DropHeld() override;

 private:
  EditTarget& target_;
  std::string thing_;
  std::int32_t before_;
  std::int32_t after_;
};

class PictureCommand : public HistoryCommand {
 public:
  PictureCommand(EditTarget& target, const QString& text, std::string thing, PictureState before, PictureState after);
  void undo() override;
  std::size_t HeldBytes() const override;

 protected:
  void Reapply() override;
  void DropHeld() override;

 private:
  EditTarget& target_;
  std::string thing_;
  PictureState before_;
  PictureState after_;
};

// The thing being edited stored, by a switch to another thing (next) or by Save (no next).
class StoredThingCommand : public HistoryCommand {
 public:
  StoredThingCommand(EditTarget& target, const QString& text, StoredEdit stored, std::optional<std::string> next);
  void undo() override;
  std::size_t HeldBytes() const override;

 protected:
  void Reapply() override;
  void DropHeld() override;

 private:
  EditTarget& target_;
  StoredEdit stored_;
  std::optional<std::string> next_;
};

// A thing added at the end of the list, after the thing being left (none: "") was stored or not.
class AddThingCommand : public HistoryCommand {
 public:
  AddThingCommand(EditTarget& target, std::string left, std::optional<StoredEdit> stored, std::string added);
  void undo() override;
  std::size_t HeldBytes() const override;

 protected:
  void Reapply() override;
  void DropHeld() override;

 private:
  EditTarget& target_;
  std::string left_;
  std::optional<StoredEdit> stored_;
  std::string added_;
};

// A thing deleted: its section (the first of its name) erased and its item (at index) taken off
// the list.
class DeleteThingCommand : public HistoryCommand {
 public:
  DeleteThingCommand(EditTarget& target, StoredEdit erased, int index);
  void undo() override;
  std::size_t HeldBytes() const override;

 protected:
  void Reapply() override;
  void DropHeld() override;

 private:
  EditTarget& target_;
  StoredEdit erased_;
  int index_;
};

}  // namespace tolvek
