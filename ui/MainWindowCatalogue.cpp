// Where the window finds its catalogue: db.mdb in the current folder, as always; when that is not
// there, the db.mdb beside the first things file opened (game clients keep the two together).
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <vector>

#include "ui/Boxes.h"
#include "ui/CatalogueErrorTexts.h"
#include "ui/ErrorTexts.h"
#include "ui/FileNames.h"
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
  boxes_.error(MissingCatalogueText(QString::fromLatin1(kCatalogueName), catalogueFoldersLookedIn_));
}

}  // namespace tolvek
