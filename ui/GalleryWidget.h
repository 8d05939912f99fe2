#pragma once
#include <QScrollArea>
#include <cstdint>
#include <vector>

#include "catalogue/Catalogue.h"
#include "picture/GifPicture.h"

namespace tolvek {

class GifAnimator;

// The gallery box: the stock pictures of one thing type as animated tiles, each where the
// catalogue places it (relative to the box's client area, which never scrolls), each sized to
// its picture. Where tiles overlap, the later one lies on top and takes the click. A click on a
// tile whose catalogue row was read chooses its picture; while the box is disabled its tiles
// ignore the mouse.
class GalleryWidget : public QScrollArea {
  Q_OBJECT

 public:
  explicit GalleryWidget(QWidget* parent = nullptr);

  // Destroys every tile and makes count fresh, empty ones (105 x 105 at (0, 0)); none for a
  // count of 0 or less. No tile is chosen by a click until its row has been read.
  void BuildGallery(std::int32_t count);
  // Builds one tile per picture and reads the rows into them in order: the picture (which sizes
  // the tile), the place, the catalogue ID. A picture that does not decode ends the reading with
  // its error: its tile keeps what was decoded, the later tiles stay empty, and neither those
  // nor it choose anything. The tiles take over the pictures' bytes.
  void ShowPictures(std::vector<StockPicture> pictures);

  // Emits pictureChosen for a tile of this gallery whose row was read; nothing otherwise.
  void ChooseTile(const QObject* tile);

  // The tiles in catalogue row order, and the catalogue ID of each; IDs of tiles whose row was
  // not read are 0.
  const std::vector<GifAnimator*>& GalleryTiles() const { return tiles_; }
  const std::vector<std::int32_t>& GalleryImageIDs() const { return imageIds_; }
  std::int32_t GalleryCount() const { return static_cast<std::int32_t>(tiles_.size()); }
  // Where the tiles live; their places are relative to it.
  QWidget* TileArea() const { return viewport(); }

 signals:
  // A tile was chosen: its catalogue ID and its picture.
  void pictureChosen(std::int32_t id, const tolvek::GifPicture& picture);

 private:
  std::vector<GifAnimator*> tiles_;
  std::vector<std::int32_t> imageIds_;
  // Tiles 0 .. rowsRead_-1 have their picture, place and catalogue ID.
  std::size_t rowsRead_ = 0;
};

}  // namespace tolvek
