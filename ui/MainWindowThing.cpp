// SPDX-License-Identifier: GPL-3.0-or-later
// The thing being edited: between the editors and Thing records, through the thing store.
#include <QComboBox>
#include <QLineEdit>
#include <exception>
#include <optional>
#include <utility>

#include "rules/ThingIdentifiers.h"
#include "ui/Boxes.h"
#include "ui/ErrorTexts.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingEditor.h"
#include "ui/WindowsText.h"

namespace tolvek {

// Moves one thing between the editors and the store. Loading keeps the section as it was read;
// storing hands that copy to the store and keeps the one it returns. The snapshot, set by a store
// or by TakeSnapshot, is what HasUnstoredChanges compares the editors with. LoadCurrentThing
// leaves the snapshot alone, so until TakeSnapshot runs the comparison is with the earlier thing.
std::vector<std::string> MainWindow::Identifiers() const { return store_.Listed().Identifiers(); }

void MainWindow::SyncTypeList() { store_.SetTypeList(parts_.thing->TypeIds()); }

void MainWindow::EnableEditors(bool enabled) {
  parts_.thing->SetFieldsEnabled(enabled);
  parts_.gallery->setEnabled(enabled);
  parts_.thing->Picture()->setEnabled(enabled);
}

void MainWindow::LoadCurrentThing() {
  parts_.thing->RemoveUnlistedType();
  SyncTypeList();
  // Dropped before the load, so that a load that throws leaves no section of the previous thing
  // for the next store.
  expectedSection_.reset();
  // The editor shows and stores the picture object's bytes: no second copy of a large picture.
  LoadedThing loaded = store_.LoadThing(CurrentThing(), ThingStore::SectionCopy::Kept, ThingStore::PictureCopy::Left);
  expectedSection_ = loaded.SectionOnLoad;
  // Both errors are copied out before the move below, and shown once the editors hold the thing.
  const std::exception_ptr typeError = loaded.TypeReactionError;
  const std::optional<GifError> pictureError = loaded.PictureError;
  parts_.thing->Show(std::move(loaded));
  if (typeError) boxes_.error(ErrorText(typeError, Activity::LoadThing));
  if (pictureError) boxes_.error(ErrorText(*pictureError, Activity::LoadThing));
}

void MainWindow::StoreCurrentThing() {
  Thing thing = ThingFromEditors();
  // If this throws, the snapshot stays as it was and the edits still count as unstored.
  expectedSection_ = store_.StoreThing(CurrentThing(), thing, expectedSection_);
  document_.NoteStored(CurrentThing());
  snapshot_ = std::move(thing);
  // Every stat is in the section now.
  parts_.thing->Stats()->ShowMissingStatsStored();
}

void MainWindow::ClearEditors() {
  expectedSection_.reset();
  parts_.thing->RemoveUnlistedType();
  SyncTypeList();
  parts_.thing->Show(store_.ClearThing());
  snapshot_.reset();
}

void MainWindow::TakeSnapshot() {
  try {
    snapshot_ = ThingFromEditors();
  } catch (const WindowsTextError&) {
    // Without a snapshot HasUnstoredChanges answers true, so text that cannot be converted is
    // never taken for stored.
    snapshot_.reset();
  }
}

Thing MainWindow::ThingFromEditors() const { return parts_.thing->Edited(CurrentThing()); }

bool MainWindow::HasUnstoredChanges() const {
  if (CurrentThing().empty()) return false;
  if (!snapshot_) return true;
  try {
    return ThingFromEditors() != *snapshot_;
  } catch (const WindowsTextError&) {
    return true;
  }
}

}  // namespace tolvek
