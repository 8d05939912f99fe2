// SPDX-License-Identifier: GPL-3.0-or-later
// Save As: the open things file copied under another name, and the window going on in the copy.
#include <QComboBox>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <string>
#include <string_view>

#include "ini/DurableFile.h"
#include "ini/IniErrors.h"
#include "ui/Boxes.h"
#include "ui/FileNames.h"
#include "ui/MainWindow.h"
#include "ui/ThingEditor.h"
#include "ui/ThingListModel.h"
#include "ui/WindowErrors.h"

namespace tolvek {
namespace {

// Whole or not at all: a file that was there stays as it was when the write fails.
void WriteCopy(const QString& fileName, std::string_view bytes) {
  QSaveFile file(fileName);
  const auto size = static_cast<qint64>(bytes.size());
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit();
  if (!written) throw UserFileError(fileName, UserFileError::Direction::Write, file.error());
}

}  // namespace

void MainWindow::SaveAsClick() {
  if (!store_.HasThingsFile()) return;
  const QString open = OpenFileName();
  FileDialogRequest request;
  request.title = tr("Сохранить файл вещей как");
  request.nameFilters = {tr("Файлы вещей (*.prt)")};
  request.defaultSuffix = QStringLiteral("prt");
  request.directory = QFileInfo(open).absolutePath();
  request.fileName = QFileInfo(open).fileName();
  request.forSaving = true;
  const std::optional<QString> chosen = boxes_.openFileDialog(request);
  if (!chosen) return;
  if (QFileInfo(*chosen).absoluteFilePath() == QFileInfo(open).absoluteFilePath()) {
    SaveButtonClick();
    return;
  }
  ThingStore::CheckThingsFile(FileNameBytes(*chosen));

  // The thing being edited goes on in the copy as the editors show it, edits and all.
  const std::string identifier = CurrentThing();
  const bool addedUnstored = !identifier.empty() && !expectedSection_ && document_.AddedUnstored().contains(identifier);
  // A thing without a section keeps the fresh ID it was shown with, edited or not.
  std::optional<ShownThing> shown;
  if (HasUnstoredChanges() || addedUnstored) shown = ShownThing{ThingFromEditors(), parts_.thing->UndecodedPicture()};

  ThingStore::CheckThingsFile(FileNameBytes(open));
  const ini::FileContent content = ini::ReadWholeFile(FileNameBytes(open));
  WriteCopy(*chosen, content.bytes->View());

  MakeOpenFile(*chosen);
  ShowInFileBox(*chosen);
  if (addedUnstored) {
    thingRows_->Append(identifier);
    document_.NoteAdded(identifier);
  }
  if (!identifier.empty() && ListedItem(identifier) >= 0) {
    ShowWithEdits(identifier, shown);
  } else {
    QComboBox* list = parts_.thingList;
    list->setCurrentIndex(list->count() - 1);
    ShowSelectedThing();
  }
  SaveButtonClick();
}

}  // namespace tolvek
