// SPDX-License-Identifier: GPL-3.0-or-later
// Storing the thing being edited: when a switch stores it, what a failed store leaves, what the
// user decides when another program changed the thing's section meanwhile, and the question
// before unstored changes are dropped.
#include <QComboBox>
#include <exception>

#include "model/ThingStore.h"
#include "ui/Boxes.h"
#include "ui/ErrorTexts.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingEditor.h"
#include "ui/ThingListModel.h"
#include "ui/WindowsText.h"

namespace tolvek {

MainWindow::StoreOutcome MainWindow::StoreEdits() {
  for (;;) {
    try {
      StoreCurrentThing();
      return StoreOutcome::Stored;
    } catch (const ThingChangedOnDiskError& changed) {
      const QString question =
          tr("Вещь «%1» изменена на диске другой программой.").arg(FromWindows1251(CurrentThing()));
      switch (boxes_.outsideChangeQuestion(question)) {
        case OutsideChangeAnswer::Overwrite:
          // Over the section as it stands now; a change made since the question asks again.
          expectedSection_ = changed.SectionOnDisk();
          continue;
        case OutsideChangeAnswer::LoadFromDisk: ReloadCurrentThing(); return StoreOutcome::LoadedFromDisk;
        case OutsideChangeAnswer::Cancel: return StoreOutcome::Kept;
      }
      return StoreOutcome::Kept;
    } catch (const std::exception& error) {
      boxes_.error(ErrorText(error, Activity::StoreThing));
      return StoreOutcome::Failed;
    } catch (...) {
      boxes_.error(UnforeseenErrorText(Activity::StoreThing));
      return StoreOutcome::Failed;
    }
  }
}

bool MainWindow::SwitchStores() const {
  return HasUnstoredChanges() || (!expectedSection_ && document_.AddedUnstored().contains(CurrentThing()));
}

bool MainWindow::SwitchToSelectedThing(std::optional<StoredEdit>& stored) {
  // Browsing stores nothing that was not edited: a value the editors cannot show as read (a type
  // or picture missing from the catalogue) is never written back by a mere switch.
  if (!CurrentThing().empty() && SwitchStores() && StoreEditsRecorded(stored) != StoreOutcome::Stored) {
    SelectCurrentThingInList();
    return false;
  }
  ShowSelectedThing();
  return true;
}

void MainWindow::ShowSelectedThing() {
  QComboBox* list = parts_.thingList;
  const int selected = list->currentIndex();
  currentItem_ = selected;
  document_.SetCurrentThing(selected >= 0 ? std::string(thingRows_->Identifier(selected)) : std::string());
  if (!CurrentThing().empty()) {
    Guarded(boxes_, Activity::LoadThing, [this] { LoadCurrentThing(); });
    thingRows_->Sync();
    EnableEditors(true);
    // As when the type is chosen: only a thing of the damage type has its damage editors on.
    parts_.thing->Stats()->SetDamageEditorsEnabled(parts_.thing->TypeCarriesDamage());
    TakeSnapshot();
  } else {
    ClearEditors();
    EnableEditors(false);
  }
}

void MainWindow::SelectCurrentThingInList() {
  QComboBox* list = parts_.thingList;
  int item = currentItem_;
  if (item < 0 || item >= list->count() || thingRows_->Identifier(item) != CurrentThing()) {
    item = thingRows_->RowOf(CurrentThing());
  }
  list->setCurrentIndex(item);
  currentItem_ = item;
}

void MainWindow::ReloadCurrentThing() {
  SelectCurrentThingInList();
  Guarded(boxes_, Activity::LoadThing, [this] { LoadCurrentThing(); });
  TakeSnapshot();
}

bool MainWindow::SettleUnstoredChanges() {
  if (!HasUnstoredChanges()) return true;
  const QString question = tr("Сохранить изменения вещи «%1»?").arg(FromWindows1251(CurrentThing()));
  switch (boxes_.questionWithCancel(question)) {
    case Answer::No: return true;
    case Answer::Cancel: return false;
    case Answer::Yes: break;
  }
  if (StoreEdits() != StoreOutcome::Stored) return false;
  try {
    store_.FlushThingsFile();
    return true;
  } catch (const std::exception& error) {
    boxes_.error(ErrorText(error, Activity::StoreThing));
    return false;
  } catch (...) {
    boxes_.error(UnforeseenErrorText(Activity::StoreThing));
    return false;
  }
}

}  // namespace tolvek
