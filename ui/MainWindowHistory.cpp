// SPDX-License-Identifier: GPL-3.0-or-later
// The window's edit history: what the user changes is recorded as it happens (typing, the type,
// the picture, stores, additions and deletions), and undoing or redoing it shows the thing it
// belongs to and puts the editors and the file back as they were.
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "picture/GifPicture.h"
#include "ui/EditHistory.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingEditor.h"
#include "ui/ThingListModel.h"
#include "ui/WindowShortcuts.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Runs while it lives with the flag set, and clears it however it ends.
class FlagWhile {
 public:
  explicit FlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagWhile() { flag_ = false; }
  FlagWhile(const FlagWhile&) = delete;
  FlagWhile& operator=(const FlagWhile&) = delete;

 private:
  bool& flag_;
};

bool SameSections(const std::vector<SectionState>& a, const std::vector<SectionState>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SectionState& x, const SectionState& y) {
    return x.identifier == y.identifier && x.text == y.text && x.place == y.place;
  });
}

}  // namespace

EditHistory& MainWindow::History() { return *history_; }

void MainWindow::CreateHistory() {
  history_ = &document_.History();
  connect(history_, &EditHistory::sectionsRestored, this, [this](const std::vector<std::string>& identifiers) {
    Guard(Activity::ShowChanges, [&] { SectionsRestored(identifiers); });
  });

  ThingEditor& fields = *parts_.thing;
  std::vector<QLineEdit*> editors = {fields.NameEdit(), fields.Stats()->BudgetEdit()};
  for (std::size_t i = 0; i < kStatCount; ++i) editors.push_back(fields.Stats()->Editor(i));
  for (QLineEdit* edit : editors) {
    editorTexts_[edit] = {edit->text(), edit->text()};
    connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
      EditorTexts& texts = editorTexts_[edit];
      texts.previous = std::exchange(texts.current, text);
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) { RecordEditorText(edit, text); });
  }
  // Before the type reaction, which is attached later: the type shown until now is the one left.
  connect(fields.TypeList(), &QComboBox::activated, this, [this] { RecordTypeChoice(); });

  addAction(history_->CreateUndoAction(this, [this] { Undo(); }));
  addAction(history_->CreateRedoAction(this, [this] { Redo(); }));
}

void MainWindow::Undo() {
  Guard(Activity::UndoEdit, [&] {
    FlagWhile applying(applyingHistory_);
    history_->Undo();
  });
}

void MainWindow::Redo() {
  Guard(Activity::RedoEdit, [&] {
    FlagWhile applying(applyingHistory_);
    history_->Redo();
  });
}

void MainWindow::RecordEditorText(QLineEdit* edit, const QString& text) {
  const EditorTexts& texts = editorTexts_[edit];
  // textChanged may come before textEdited or after it.
  const QString before = texts.current == text ? texts.previous : texts.current;
  if (applyingHistory_ || before == text) return;
  const bool ofThing = edit != parts_.thing->Stats()->BudgetEdit();
  if (ofThing && CurrentThing().empty()) return;
  history_->Push(new EditorTextCommand(*this, ofThing ? CurrentThing() : std::string(), ofThing, edit->objectName(),
                                       before, text));
}

void MainWindow::RecordTypeChoice() {
  ThingEditor& thing = *parts_.thing;
  const std::int32_t before = thing.TypeLeft();
  thing.NoteTypeShown(thing.ShownType());
  if (applyingHistory_ || CurrentThing().empty() || before == thing.TypeLeft()) return;
  history_->Push(new TypeCommand(*this, CurrentThing(), before, thing.TypeLeft()));
}

void MainWindow::RecordPicture(const QString& text, PictureState before) {
  PictureState after = parts_.thing->ShownPicture();
  if (applyingHistory_ || CurrentThing().empty() || before == after) return;
  history_->Push(new PictureCommand(*this, text, CurrentThing(), std::move(before), std::move(after)));
}

MainWindow::StoreOutcome MainWindow::StoreEditsRecorded(std::optional<StoredEdit>& stored) {
  std::optional<std::vector<SectionState>> before;
  try {
    before = store_.CaptureSections({CurrentThing()});
  } catch (const std::exception&) {
    // The store will meet the same trouble and say so.
  }
  const StoreOutcome outcome = StoreEdits();
  // Edits dropped for what another program wrote: the history no longer leads back to this file.
  if (outcome == StoreOutcome::LoadedFromDisk) history_->Clear();
  if (outcome != StoreOutcome::Stored) return outcome;
  std::optional<std::vector<SectionState>> after;
  try {
    after = store_.CaptureSections({CurrentThing()});
  } catch (const std::exception&) {
    // Told below, as a store whose change is not known.
  }
  if (!before || !after || !snapshot_) {
    // Stored, but what it changed is unknown: the earlier changes can no longer be undone exactly.
    history_->Clear();
    return outcome;
  }
  stored = StoredEdit{CurrentThing(), std::move(*before), std::move(*after),
                      ShownThing{*snapshot_, parts_.thing->UndecodedPicture()}};
  return outcome;
}

void MainWindow::RecordSave(std::optional<StoredEdit> stored) {
  if (!stored || SameSections(stored->before, stored->after)) return;
  history_->Push(new StoredThingCommand(*this, tr("Сохранить"), std::move(*stored), std::nullopt));
}

void MainWindow::SectionsRestored(const std::vector<std::string>& identifiers) {
  // The window's own commands show what they restore; another window's change is shown here.
  if (restoringOwnSections_ || CurrentThing().empty()) return;
  if (std::find(identifiers.begin(), identifiers.end(), CurrentThing()) == identifiers.end()) return;
  if (!HasUnstoredChanges()) ReloadCurrentThing();
}

int MainWindow::ListedItem(const std::string& identifier) const { return thingRows_->RowOf(identifier); }

void MainWindow::GoToThing(const std::string& identifier) {
  if (!identifier.empty() && identifier == CurrentThing()) return;
  parts_.thingList->setCurrentIndex(identifier.empty() ? -1 : ListedItem(identifier));
  ShowSelectedThing();
}

void MainWindow::GoToFirstThing() {
  QComboBox* list = parts_.thingList;
  list->setCurrentIndex(list->count() > 0 ? 0 : -1);
  ShowSelectedThing();
}

void MainWindow::SetEditorText(const QString& editorName, const QString& text) {
  if (auto* edit = findChild<QLineEdit*>(editorName)) edit->setText(text);
}

void MainWindow::SetThingType(std::int32_t typeId) {
  if (parts_.thing->ShowType(typeId)) TypeComboChange();
}

void MainWindow::SetThingPicture(const PictureState& picture) { parts_.thing->ShowPicture(picture); }

void MainWindow::RestoreSections(const std::vector<SectionState>& states, const std::vector<SectionState>& expected) {
  FlagWhile own(restoringOwnSections_);
  history_->Restore(states, expected);
}

void MainWindow::ShowWithEdits(const std::string& identifier, const std::optional<ShownThing>& shown) {
  document_.SetCurrentThing({});
  GoToThing(identifier);
  if (!shown || CurrentThing() != identifier) return;
  const Thing& thing = shown->thing;
  ThingEditor& fields = *parts_.thing;
  fields.NameEdit()->setText(FromWindows1251(thing.Name));
  fields.SetThingID(thing.ID);
  SetThingType(thing.Type);
  for (std::size_t i = 0; i < kStatCount; ++i) fields.Stats()->Editor(i)->setText(FromWindows1251(thing.Stats[i]));
  SetThingPicture(
      {thing.ImageID, shown->undecodedPicture.empty() ? thing.Picture : std::string(), shown->undecodedPicture});
  // A thing without a section takes a fresh ID at each load: it keeps the one it was shown with.
  if (!expectedSection_ && snapshot_) snapshot_->ID = thing.ID;
  fields.Stats()->SetDamageEditorsEnabled(fields.TypeCarriesDamage());
}

void MainWindow::MarkStored(const std::optional<std::string>& section, const Thing& stored) {
  expectedSection_ = section;
  snapshot_ = stored;
}

void MainWindow::InsertListedThing(int index, const std::string& identifier) {
  thingRows_->Insert(index, identifier);
  // An addition redone, or a deletion undone: a thing without a section is one added here.
  document_.NoteAdded(identifier);
  if (!CurrentThing().empty()) currentItem_ = ListedItem(CurrentThing());
}

void MainWindow::RemoveListedThing(const std::string& identifier) {
  const int item = ListedItem(identifier);
  if (item >= 0) thingRows_->Remove(item);
  if (identifier == CurrentThing()) {
    document_.SetCurrentThing({});
    currentItem_ = -1;
  } else if (!CurrentThing().empty()) {
    currentItem_ = ListedItem(CurrentThing());
  }
}

bool MainWindow::TakeHistoryKeys(QLineEdit* edit, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      // The editor undoes and redoes what was typed into it since it was last shown; past that
      // the window's history takes the keys.
      auto& key = *static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::ShortcutOverride && IsKeyOf(WindowCommand::DeleteThing, key) &&
          !edit->isReadOnly()) {
        // Ctrl+Delete deletes a word here, as in every line edit, and not the thing.
        key.accept();
        return true;
      }
      return (IsKeyOf(WindowCommand::Undo, key) && !edit->isUndoAvailable()) ||
             (IsKeyOf(WindowCommand::Redo, key) && !edit->isRedoAvailable());
    }
    case QEvent::ContextMenu: {
      QMenu* menu = edit->createStandardContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      // The editor's own Undo and Redo, the first two entries of an editor that can be typed into,
      // are the window's once the editor has nothing of its own to undo or redo, as the keys are.
      const QList<QAction*> actions = menu->actions();
      for (int i = 0; i < 2 && !edit->isReadOnly() && i < actions.size(); ++i) {
        QAction* action = actions[i];
        const bool undo = i == 0;
        action->setObjectName(undo ? "edit-undo" : "edit-redo");
        if (undo ? edit->isUndoAvailable() : edit->isRedoAvailable()) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(undo ? history_->CanUndo() : history_->CanRedo());
        connect(action, &QAction::triggered, this, [this, undo] { undo ? Undo() : Redo(); });
      }
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    default: return false;
  }
}

}  // namespace tolvek
