// The gallery of stock pictures and the thing picture.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringList>
#include <utility>

#include "picture/GifPicture.h"
#include "ui/Boxes.h"
#include "ui/GifAnimator.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/WindowErrors.h"

namespace tolvek {

// Puts each value of a catalogue row into its tile the moment it arrives.
class TForm1::GalleryFiller : public PictureRowReceiver {
 public:
  explicit GalleryFiller(TForm1& form) : form_(form) {}

  void RowCount(int count) override { form_.BuildGallery(count); }
  void Image(int row, const std::string& bytes) override {
    if (GifAnimator* tile = Tile(row)) tile->LoadFromStream(bytes);
  }
  void Left(int row, std::int32_t left) override {
    if (GifAnimator* tile = Tile(row)) tile->move(left, tile->y());
  }
  void Top(int row, std::int32_t top) override {
    if (GifAnimator* tile = Tile(row)) tile->move(tile->x(), top);
  }
  void ID(int row, std::int32_t id) override {
    if (Tile(row) == nullptr) return;
    form_.GalleryImageIDs[static_cast<std::size_t>(row)] = id;
    form_.galleryRowsRead_ = row + 1;
  }

 private:
  GifAnimator* Tile(int row) const {
    if (row < 0 || row >= form_.GalleryCount) return nullptr;
    return form_.GalleryTiles[static_cast<std::size_t>(row)];
  }
  TForm1& form_;
};

void TForm1::BuildGallery(std::int32_t count) {
  for (GifAnimator* tile : GalleryTiles) delete tile;
  GalleryTiles.clear();
  GalleryImageIDs.clear();
  GalleryCount = 0;
  galleryRowsRead_ = 0;
  if (count <= 0) return;

  GalleryTiles.resize(static_cast<std::size_t>(count));
  GalleryImageIDs.assign(static_cast<std::size_t>(count), 0);
  for (std::size_t i = 0; i < GalleryTiles.size(); ++i) {
    auto* tile = new GifAnimator(GalleryArea());
    GalleryTiles[i] = tile;
    tile->setAnimate(true);
    tile->setAutoSize(true);
    tile->setTransparent(true);
    connect(tile, &GifAnimator::clicked, this, [this, tile] { Guard([&] { ImageClick(tile); }); });
    tile->show();
  }
  GalleryCount = count;
}

void TForm1::TypeComboChange() {
  const int index = TypeCombo->currentIndex();
  if (index < 0) throw ListIndexError(index);
  const std::int32_t typeId = TypeCombo->itemData(index).toInt();

  const bool weapon = typeId == kWeaponTypeID;
  MinDamageEdit->setEnabled(weapon);
  MaxDamageEdit->setEnabled(weapon);

  try {
    GalleryFiller filler(*this);
    ADOQuery1.ListTypePictures(typeId, filler);
  } catch (...) {
    // A gallery that cannot be read stays as far as it came, without a message.
  }
  ScrollBox1->update();
}

void TForm1::ImageClick(QObject* sender) {
  std::int32_t i = 0;
  while (i < GalleryCount && GalleryTiles[static_cast<std::size_t>(i)] != sender) ++i;
  // A tile whose catalogue row was never read has no picture to choose.
  if (i == GalleryCount || i >= galleryRowsRead_) return;

  CurrentImageID = GalleryImageIDs[static_cast<std::size_t>(i)];
  const std::string copy = GalleryTiles[static_cast<std::size_t>(i)]->SaveToStream();
  Image->LoadFromStream(copy);
}

void TForm1::ImageDblClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Выберите рисунок");
  request.nameFilters = {QStringLiteral("All Files (*.*)"), QStringLiteral("CompuServe GIF Image (*.gif)")};
  request.selectedFilter = request.nameFilters.back();
  request.defaultSuffix = QStringLiteral("gif");
  request.fileMustExist = true;
  const std::optional<QString> chosen = boxes_.openPictureDialog(request);
  if (!chosen) return;
  LoadPictureFile(*chosen);
}

void TForm1::LoadPictureFile(const QString& fileName) {
  // Read into a picture of its own first: a file that fails to load leaves the thing picture,
  // and with it a custom picture not yet saved, as it was.
  GifPicture picture;
  picture.LoadFromFile(QFile::encodeName(fileName).toStdString());
  Image->Assign(std::move(picture));
  CurrentImageID = 0;
  undecodedPicture_.clear();
}

}  // namespace tolvek
