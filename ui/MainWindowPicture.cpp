// SPDX-License-Identifier: GPL-3.0-or-later
// The thing's type and picture: the type reaction (damage editors and gallery), a stock picture
// chosen in the gallery, and a picture file of the user's.
#include <QComboBox>
#include <QFile>
#include <utility>

#include "picture/GifPicture.h"
#include "ui/Boxes.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingEditor.h"
#include "ui/WindowErrors.h"

namespace tolvek {

void MainWindow::AttachTypeComboChange() {
  if (typeComboAttached_) return;
  typeComboAttached_ = true;
  connect(parts_.thing->TypeList(), &QComboBox::activated, this,
          [this] { Guard(Activity::ChangeType, [&] { TypeComboChange(); }); });
}

void MainWindow::TypeComboChange() {
  ThingEditor& thing = *parts_.thing;
  const int index = thing.TypeList()->currentIndex();
  if (index < 0) throw ListIndexError(index);
  const std::int32_t typeId = thing.TypeList()->itemData(index).toInt();
  if (thing.UnlistedTypeChosen()) {
    // A type the catalogue does not list: no stock pictures and no damage, whatever its ID.
    thing.Stats()->SetDamageEditorsEnabled(false);
    parts_.gallery->ShowPictures({});
    parts_.gallery->update();
    thing.NoteTypeShown(typeId);
    return;
  }

  thing.Stats()->SetDamageEditorsEnabled(typeId == kWeaponTypeID);
  try {
    parts_.gallery->ShowPictures(document_.ReadTypePictures(this, typeId));
  } catch (...) {
    // A gallery that cannot be read stays as far as it came, without a message.
  }
  parts_.gallery->update();
  thing.NoteTypeShown(typeId);
}

void MainWindow::ImageClick(QObject* sender) { parts_.gallery->ChooseTile(sender); }

void MainWindow::UseStockPicture(std::int32_t imageId, const GifPicture& picture) {
  PictureState before = parts_.thing->ShownPicture();
  try {
    parts_.thing->UseStockPicture(imageId, picture);
  } catch (...) {
    // The ID is the tile's all the same: that, too, is undone.
    RecordPicture(tr("Картинка из каталога"), std::move(before));
    throw;
  }
  RecordPicture(tr("Картинка из каталога"), std::move(before));
}

void MainWindow::ImageDblClick() {
  FileDialogRequest request;
  request.title = tr("Выберите рисунок");
  request.nameFilters = {tr("All Files (*.*)"), tr("CompuServe GIF Image (*.gif)")};
  request.selectedFilter = request.nameFilters.back();
  request.defaultSuffix = QStringLiteral("gif");
  request.fileMustExist = true;
  const std::optional<QString> chosen = boxes_.openPictureDialog(request);
  if (!chosen) return;
  LoadPictureFile(*chosen);
}

void MainWindow::LoadPictureFile(const QString& fileName) {
  // Read into a picture of its own first: a file that fails to load leaves the thing picture,
  // and with it a custom picture not yet saved, as it was.
  GifPicture picture;
  picture.LoadFromFile(QFile::encodeName(fileName).toStdString());
  PictureState before = parts_.thing->ShownPicture();
  parts_.thing->UseCustomPicture(std::move(picture));
  RecordPicture(tr("Картинка из файла"), std::move(before));
}

}  // namespace tolvek
