// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keys beyond Ctrl+S and Ctrl+O, the context menu of the thing picture and the
// finder of things by their Name.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QToolButton>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/ThingKeys.h"
#include "ui/Boxes.h"
#include "ui/ClassicPalette.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/ThingEditor.h"
#include "ui/ThingFinder.h"
#include "ui/WindowErrors.h"
#include "ui/WindowShortcuts.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Adds key hints to tool tips, gives the thing picture its context menu, and finds things by name.
// The menu loads, saves or removes the picture; what ShownPicture returns settles which entries
// are on and which bytes are written. OpenFinder hands the finder identifiers with names, and its
// thingChosen signal brings the choice back to PickFoundThing. CreateShortcuts has to run before
// OpenFinder or ShowPictureMenu, since it makes the finder and the menu.
constexpr int kFinderWidth = 240;

}  // namespace

// To be run once, after parts_ is filled: a second call would make a further finder and picture
// menu and connect them too.
void MainWindow::CreateShortcuts() {
  // The keys themselves are the menu entries' (CreateMenus). A line edit keeps Ctrl+Delete for
  // deleting a word: it deletes the thing elsewhere.
  parts_.addButton->setToolTip(WithShortcut(parts_.addButton->toolTip(), WindowCommand::AddThing));
  parts_.deleteButton->setToolTip(WithShortcut(parts_.deleteButton->toolTip(), WindowCommand::DeleteThing));
  parts_.saveButton->setToolTip(WithShortcut(parts_.saveButton->toolTip(), WindowCommand::Save));
  parts_.fileBox->setToolTip(WithShortcut(parts_.fileBox->toolTip(), WindowCommand::OpenFile));

  finder_ = new ThingFinder(this);
  // The finder works in QString, so the identifier is turned back into Windows-1251 bytes here,
  // undoing OpenFinder's conversion.
  connect(finder_, &ThingFinder::thingChosen, this, [this](const QString& identifier) {
    Guard(Activity::SwitchThing, [&] { PickFoundThing(ToWindows1251(identifier)); });
  });
  parts_.thingList->setToolTip(WithShortcut(parts_.thingList->toolTip(), WindowCommand::FindThing));

  CreatePictureMenu();
}

void MainWindow::CreatePictureMenu() {
  pictureMenu_ = new QMenu(this);
  pictureMenu_->setObjectName("ImageMenu");
  pictureMenu_->setPalette(ClassicPalette(ButtonFaceColour()));
  QAction* load = pictureMenu_->addAction(tr("Загрузить картинку из файла…"));
  load->setObjectName("LoadPictureAction");
  load->setShortcuts(KeysOf(WindowCommand::LoadPicture));
  // Its key works in the whole window, not only while the menu is open.
  load->setShortcutContext(Qt::WindowShortcut);
  // The shortcut context is not enough by itself: this pop-up hangs on no menu bar, so the action
  // must also belong to the window for Qt to match its key there.
  addAction(load);
  QAction* save = pictureMenu_->addAction(tr("Сохранить картинку как…"));
  save->setObjectName("SavePictureAction");
  QAction* remove = pictureMenu_->addAction(tr("Убрать картинку"));
  remove->setObjectName("RemovePictureAction");
  connect(load, &QAction::triggered, this, [this] {
    // The key does not pass through ShowPictureMenu and its check, so a disabled picture is ruled
    // out again here.
    if (parts_.thing->Picture()->isEnabled()) Guard(Activity::ChoosePicture, [&] { LoadPictureFromDialog(); });
  });
  connect(save, &QAction::triggered, this, [this] { Guard(Activity::SavePicture, [&] { SavePictureAs(); }); });
  connect(remove, &QAction::triggered, this, [this] { Guard(Activity::RemovePicture, [&] { RemovePicture(); }); });
  connect(pictureMenu_, &QMenu::aboutToShow, this, [this, save, remove] {
    const PictureState shown = parts_.thing->ShownPicture();
    // Undecoded bytes count too, as SavePictureAs can write them. A stock ID without bytes, say
    // imageId 12, turns Save off but leaves Remove on.
    const bool hasPicture = !shown.bytes.empty() || !shown.undecoded.empty();
    save->setEnabled(hasPicture);
    remove->setEnabled(hasPicture || shown.imageId != 0);
  });

  GifAnimator* picture = parts_.thing->Picture();
  picture->setToolTip(WithShortcut(picture->toolTip(), WindowCommand::LoadPicture));
  picture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(picture, &QWidget::customContextMenuRequested, this,
          [this](QPoint where) { ShowPictureMenu(parts_.thing->Picture()->mapToGlobal(where)); });
}

void MainWindow::ShowPictureMenu(QPoint where) {
  if (!parts_.thing->Picture()->isEnabled()) return;
  pictureMenu_->popup(where);
}

void MainWindow::LoadPictureFromDialog() { ImageDblClick(); }

void MainWindow::SavePictureAs() {
  const PictureState picture = parts_.thing->ShownPicture();
  // A custom picture that did not decode is saved as the bytes the file holds.
  const std::string& bytes = picture.bytes.empty() ? picture.undecoded : picture.bytes;
  if (bytes.empty()) return;
  FileDialogRequest request;
  request.title = tr("Сохранить картинку как");
  request.nameFilters = {tr("CompuServe GIF Image (*.gif)"), tr("All Files (*.*)")};
  request.defaultSuffix = QStringLiteral("gif");
  request.forSaving = true;
  const QString identifier = FromWindows1251(CurrentThing());
  // The identifier becomes a file name only if it cannot act as a path: "sword" suggests
  // "sword.gif", while "a/b" would point into a directory "a", so no name is suggested for it.
  if (!identifier.isEmpty() && !identifier.contains(u'/') && identifier != u"." && identifier != u"..") {
    request.fileName = identifier + QStringLiteral(".gif");
  }
  const ini::IniFile* open = store_.ThingsFile();
  if (open != nullptr) request.directory = QFileInfo(FileNameText(open->FileName())).absolutePath();
  const std::optional<QString> chosen = boxes_.savePictureDialog(request);
  if (!chosen) return;
  // Whole or not at all: a file that was there stays as it was when the write fails.
  QSaveFile file(*chosen);
  // The order of the && matters: commit(), which puts the new file in place, is reached only after
  // a write of full length. If 500 of 800 bytes were written, it is skipped and QSaveFile drops
  // its temporary file.
  const bool written =
      file.open(QIODevice::WriteOnly) &&
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) && file.commit();
  if (!written) throw UserFileError(*chosen, UserFileError::Direction::Write, file.error());
}

void MainWindow::RemovePicture() {
  // Taken before the removal, so that the record holds the picture that was there.
  PictureState before = parts_.thing->ShownPicture();
  parts_.thing->RemovePicture();
  RecordPicture(tr("Убрать картинку"), std::move(before));
}

void MainWindow::OpenFinder() {
  if (!store_.HasThingsFile()) return;
  const std::vector<std::string> identifiers = Identifiers();
  std::vector<FoundThing> things;
  things.reserve(identifiers.size());
  store_.ReadOneView([&] {
    ini::IniFile& file = *store_.ThingsFile();
    for (const std::string& identifier : identifiers) {
      // The thing being edited by the Name it shows, stored or not.
      const QString name = identifier == CurrentThing() ? parts_.thing->NameEdit()->text()
                                                        : FromWindows1251(file.ReadString(identifier, kNameKey, ""));
      things.push_back({FromWindows1251(identifier), name});
    }
  });
  const QComboBox* list = parts_.thingList;
  // The point is the list's lower left corner, (0, 20) for a list 20 pixels high, mapped to the
  // screen.
  finder_->Open(std::move(things), list->mapToGlobal(QPoint(0, list->height())), kFinderWidth);
}

void MainWindow::PickFoundThing(const std::string& identifier) {
  const int item = ListedItem(identifier);
  // An identifier that is not in the list leaves the selection as it was.
  if (item < 0) return;
  // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice, so
  // ThingComboChange is called by hand.
  parts_.thingList->setCurrentIndex(item);
  ThingComboChange();
}

}  // namespace tolvek
