// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window finds its catalogue: db.mdb in the current folder, as always; when that is not
// there, the db.mdb beside the first things file opened (game clients keep the two together), or
// the catalogue the user chose when none was found.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>
#include <vector>

#include "ui/Boxes.h"
#include "ui/CatalogueErrorTexts.h"
#include "ui/ChosenCatalogue.h"
#include "ui/ErrorTexts.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/MainWindow.h"
#include "ui/ThingEditor.h"

namespace tolvek {
namespace {

constexpr char kCatalogueName[] = "db.mdb";

}  // namespace

bool MainWindow::AwaitCatalogueBesideThingsFile() {
  if (document_.PictureCatalogue().FileName() != kCatalogueName ||
      QFileInfo::exists(QString::fromLatin1(kCatalogueName)))
    return false;
  catalogueWanted_ = true;
  catalogueFoldersLookedIn_ = {QDir::currentPath()};
  // After the things file of the command line, if any, has been opened: only when that brought no
  // catalogue either is the user told, once.
  QMetaObject::invokeMethod(
      this, [this] { ReportMissingCatalogue(); }, Qt::QueuedConnection);
  return true;
}

void MainWindow::LookForCatalogueBeside(const QString& thingsFile) {
  if (!catalogueWanted_) return;
  const QString folder = QFileInfo(thingsFile).absolutePath();
  const QString candidate = QDir(folder).filePath(QString::fromLatin1(kCatalogueName));
  if (!QFileInfo(candidate).isFile()) {
    if (!catalogueFoldersLookedIn_.contains(folder)) catalogueFoldersLookedIn_.push_back(folder);
    return;
  }
  catalogueWanted_ = false;
  document_.SetCatalogue(Catalogue(FileNameBytes(candidate), document_.PictureCatalogue().Options()));
  std::vector<TypeEntry> types;
  try {
    types = document_.ReadThingTypes(this);
  } catch (const std::exception& error) {
    boxes_.error(ErrorText(error, Activity::ReadCatalogue));
  }
  parts_.thing->ClearTypes();
  ShowThingTypes(types);
}

void MainWindow::ShowThingTypes(const std::vector<TypeEntry>& types) {
  parts_.thing->ShowTypes(types);
  document_.SetTypes(types);
}

void MainWindow::ReportMissingCatalogue() {
  if (!catalogueWanted_ || catalogueReported_) return;
  catalogueReported_ = true;
  const QString remembered = RememberedCatalogue();
  if (!remembered.isEmpty() && UseCatalogue(remembered)) return;
  const QString text =
      tr("Каталог картинок %1 не найден. Он искался в папках: %2.\n\n"
         "Без каталога список типов пуст, а в галерее нет картинок. Откройте файл вещей, и "
         "будет прочитан каталог, лежащий рядом с ним, или выберите файл каталога.")
          .arg(QString::fromLatin1(kCatalogueName), catalogueFoldersLookedIn_.join(QStringLiteral(", ")));
  switch (boxes_.missingCatalogueQuestion(text)) {
    case MissingCatalogueAnswer::OpenThingsFile: parts_.fileBox->OpenDialog(); break;
    case MissingCatalogueAnswer::ChooseCatalogue: ChooseCatalogue(); break;
    case MissingCatalogueAnswer::GoOn: break;
  }
}

void MainWindow::ChooseCatalogue() {
  FileDialogRequest request;
  request.title = tr("Выберите каталог картинок");
  request.nameFilters = {tr("Каталоги картинок (*.mdb *.sqlite *.db)"), tr("Все файлы (*)")};
  request.directory = QDir::homePath();
  request.fileMustExist = true;
  const std::optional<QString> chosen = boxes_.openFileDialog(request);
  if (chosen && UseCatalogue(*chosen)) RememberCatalogue(*chosen);
}

bool MainWindow::UseCatalogue(const QString& fileName) {
  Catalogue previous = document_.PictureCatalogue();
  document_.SetCatalogue(
      Catalogue(FileNameBytes(QFileInfo(fileName).absoluteFilePath()), document_.PictureCatalogue().Options()));
  std::vector<TypeEntry> types;
  try {
    types = document_.ReadThingTypes(this);
  } catch (const std::exception& error) {
    document_.SetCatalogue(std::move(previous));
    boxes_.error(ErrorText(error, Activity::ReadCatalogue));
    return false;
  }
  catalogueWanted_ = false;
  parts_.thing->ClearTypes();
  ShowThingTypes(types);
  // The thing shown takes its type and its stock picture from the catalogue now.
  if (!CurrentThing().empty() && !HasUnstoredChanges()) ReloadCurrentThing();
  return true;
}

}  // namespace tolvek
