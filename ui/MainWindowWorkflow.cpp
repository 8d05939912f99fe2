// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the editing workflow: start-up, opening a things file, switching, adding,
// deleting and saving things, and closing the window.
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QShowEvent>
#include <QToolButton>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ini/DurableFile.h"
#include "rules/ThingChecks.h"
#include "ui/BoxTexts.h"
#include "ui/Boxes.h"
#include "ui/ConflictMarkersRefusal.h"
#include "ui/DialogFolder.h"
#include "ui/EditHistory.h"
#include "ui/ErrorTexts.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/ForeignTextNotice.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/NewIdentifier.h"
#include "ui/RuleMessageTexts.h"
#include "ui/ThingEditor.h"
#include "ui/ThingListModel.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowStatusBar.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek {

void MainWindow::AttachFormShow() { formShowAttached_ = true; }

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!formShowAttached_ || formShown_) return;
  formShown_ = true;
  // The window is not on the screen before this returns: start-up runs once it is.
  startUpWaiting_ = true;
  QMetaObject::invokeMethod(this, &MainWindow::FinishStartUp, Qt::QueuedConnection);
}

void MainWindow::FinishStartUp() {
  if (!startUpWaiting_) return;
  startUpWaiting_ = false;
  Guard(Activity::StartProgram, [&] { FormShow(); });
}

void MainWindow::FormShow() {
  std::vector<TypeEntry> types;
  try {
    types = document_.ReadThingTypes(this);
  } catch (const std::exception& error) {
    // Without the catalogue the rest of start-up still runs: the file box and the editors work,
    // and things keep the Type they were read with.
    if (!AwaitCatalogueBesideThingsFile()) boxes_.error(ErrorText(error, Activity::ReadCatalogue));
  }
  ShowThingTypes(types);
  AttachTypeComboChange();
  parts_.fileBox->setInitialDir(DialogStartFolder(QCoreApplication::applicationDirPath()));
  EnableEditors(false);
  ClearEditors();
}

void MainWindow::FilenameEdit1AfterDialog(const QString& fileName, bool accepted) {
  if (!accepted) return;
  const std::string name = FileNameBytes(fileName);
  ini::FileContent read;
  try {
    // Before anything is let go of: a file that cannot be read leaves the open one and its thing.
    ThingStore::CheckThingsFile(name);
    read = ini::ReadWholeFile(name);
  } catch (...) {
    KeepOpenFileInFileBox();
    throw;
  }
  // Nor is a file opened that a merge left with conflicts: its marker lines would read as keys.
  if (const auto refusal = ConflictMarkersRefusal(fileName, read.bytes ? read.bytes->View() : std::string_view())) {
    boxes_.error(*refusal);
    KeepOpenFileInFileBox();
    return;
  }
  if (!SettleUnstoredChanges()) {
    KeepOpenFileInFileBox();
    return;
  }
  MakeOpenFile(fileName, std::move(read));
  QComboBox* list = parts_.thingList;
  list->setCurrentIndex(list->count() - 1);
  ThingComboChange();
}

void MainWindow::MakeOpenFile(const QString& fileName, ini::FileContent read) {
  const std::string name = FileNameBytes(fileName);
  document_.SetCurrentThing({});
  currentItem_ = -1;
  LookForCatalogueBeside(fileName);
  thingRows_->OpenFile(name, std::move(read));
  document_.ForgetAdded();
  History().Clear();
  parts_.status->ForgetProblemCount();
  NoteRecent(fileName);
  parts_.addButton->setEnabled(true);
  parts_.deleteButton->setEnabled(true);
  parts_.saveButton->setEnabled(true);
  if (const QString notice = ForeignTextNotice(name); !notice.isEmpty()) boxes_.message(notice);
}

void MainWindow::FilenameEdit1KeyPress(QChar& key) { key = QChar(0); }

void MainWindow::ThingComboChange() {
  std::optional<StoredEdit> stored;
  if (!SwitchToSelectedThing(stored) || !stored) return;
  History().Push(new StoredThingCommand(*this, tr("Сохранить вещь"), std::move(*stored), CurrentThing()));
}

void MainWindow::AddButtonClick() {
  const QString text =
      boxes_.inputText(ProgramTitle(), tr("Введите идентификатор вещи"), kIdentifierMaxLength).value_or(QString());
  if (text.isEmpty()) {
    boxes_.message(tr("Идентификатор не введён"));
    return;
  }
  if (IsListedIdentifier(store_.Listed(), text)) {
    boxes_.message(tr("Такой идентификатор существует"));
    return;
  }
  if (const std::optional<QString> refusal = IdentifierRefusal(text)) {
    boxes_.message(*refusal);
    return;
  }
  QComboBox* list = parts_.thingList;
  const std::string left = CurrentThing();
  const std::string added = ToWindows1251(text);
  thingRows_->Append(added);
  document_.NoteAdded(added);
  list->setCurrentIndex(list->count() - 1);
  // When the thing being left cannot be stored it stays, and the new identifier is not added.
  std::optional<StoredEdit> stored;
  if (!SwitchToSelectedThing(stored)) {
    thingRows_->Remove(list->count() - 1);
    document_.NoteStored(added);
    return;
  }
  History().Push(new AddThingCommand(*this, left, std::move(stored), CurrentThing()));
}

void MainWindow::DeleteButtonClick() {
  QComboBox* list = parts_.thingList;
  const int selected = list->currentIndex();
  const QString question = selected >= 0 ? tr("Удалить вещь «%1»?").arg(list->itemText(selected))
                                         : tr("Вы действительно хотите удалить эту вещь?");
  if (!boxes_.question(tr("Удаление"), question)) return;
  std::optional<StoredEdit> erased;
  if (selected >= 0) {
    // Erased first: when the file cannot be written the thing stays listed and loaded.
    erased = EraseRecorded(static_cast<std::size_t>(selected));
    thingRows_->Remove(selected);
  }
  if (list->count() > 0) list->setCurrentIndex(0);
  document_.SetCurrentThing({});
  currentItem_ = -1;
  ThingComboChange();
  if (erased) History().Push(new DeleteThingCommand(*this, std::move(*erased), selected));
}

StoredEdit MainWindow::EraseRecorded(std::size_t listed) {
  const std::string identifier(store_.Listed().At(listed));
  // What the editors show of it, edits unstored included, comes back with it.
  std::optional<ShownThing> shown;
  try {
    if (identifier == CurrentThing()) shown = ShownThing{ThingFromEditors(), parts_.thing->UndecodedPicture()};
  } catch (const WindowsTextError&) {
    // It comes back as stored.
  }
  ThingStore::Erased erased = store_.EraseListedThingSection(listed);
  return StoredEdit{identifier, {std::move(erased.before)}, {std::move(erased.after)}, std::move(shown)};
}

void MainWindow::SaveButtonClick() {
  if (!store_.HasThingsFile()) return;
  // As a switch: a thing without edits is not written, so that a save never fills in the keys a
  // section lacks, which the checks report.
  if (!CurrentThing().empty() && SwitchStores()) {
    std::optional<StoredEdit> stored;
    if (StoreEditsRecorded(stored) != StoreOutcome::Stored) return;
    RecordSave(std::move(stored));
  }
  store_.FlushThingsFile();
  const std::vector<QString> problems = CheckThings();
  parts_.status->ShowSaved(static_cast<int>(store_.Listed().Count()), static_cast<int>(problems.size()));
  for (const QString& text : problems) boxes_.message(text);
}

std::vector<QString> MainWindow::CheckThings() {
  // The checks read one version of the file; their messages wait until the reads are done.
  std::vector<QString> findings;
  store_.ReadOneView([&] {
    CheckAllThings(*store_.ThingsFile(), Identifiers(),
                   [&](const RuleMessage& message) { findings.push_back(RuleMessageText(message)); });
  });
  parts_.status->ShowProblemCount(static_cast<int>(findings.size()));
  return findings;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (SettleUnstoredChanges()) {
    event->accept();
    RememberWindowSize(kWindowSizeKey, *this);
    // The table goes with the main window.
    if (table_ != nullptr) table_->close();
  } else {
    event->ignore();
  }
}

void MainWindow::KeepOpenFileInFileBox() {
  // The file box goes on showing the open file once this handler has returned.
  parts_.fileBox->KeepShownName();
}

}  // namespace tolvek
