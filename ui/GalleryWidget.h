// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <cstdint>
#include <vector>

#include "catalogue/Catalogue.h"
#include "picture/GifPicture.h"

namespace tolvek {

class GifAnimator;

// Where the keys move in a gallery.
enum class TileStep { Left, Right, Up, Down, First, Last };
// The tile a step leads to from the current one among tiles at these places: the nearest whose
// centre lies that way (a tile off the line counting three times as far), the first and the last
// in row order; the current one when none lies that way, and the first when none is current.
// -1 for no tiles.
int TileAfterStep(const std::vector<QRect>& tiles, int current, TileStep step);

// The gallery box: the stock pictures of one thing type as animated tiles, each where the
// catalogue places it (relative to the box's client area), each sized to its picture. Where
// tiles overlap, the later one lies on top and takes the click. A click on a tile whose catalogue
// row was read chooses its picture; while the box is disabled its tiles ignore the mouse.
// When tiles reach beyond the box it scrolls, by its scroll bars and the wheel; tiles that fit
// show as in a box that never scrolls. Each tile's tooltip gives its catalogue ID and size; the
// tile of the marked catalogue ID is framed in the highlight colour.
//
// The box is a list the keyboard reaches (Tab; a click does not take the focus): while it has the
// focus, a dotted frame shows the current tile (at first the marked one, else the first), the
// arrows move it to the nearest tile that way, Home and End to the first and last, and Enter or
// Space choose it as a click does, which makes its tile the current one.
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

  // Frames the first read tile with that catalogue ID, now and after each rebuild; none for 0
  // or an ID no tile has.
  void MarkImage(std::int32_t imageId);
  // The tile framed; null when none is.
  const GifAnimator* MarkedTile() const;
  // The tile the keys act on; null when none is.
  const GifAnimator* CurrentTile() const;
  // The frame around it (hidden while no tile is marked).
  const QWidget& Mark() const { return *mark_; }

  // The tiles in catalogue row order, and the catalogue ID of each; IDs of tiles whose row was
  // not read are 0.
  const std::vector<GifAnimator*>& GalleryTiles() const { return tiles_; }
  const std::vector<std::int32_t>& GalleryImageIDs() const { return imageIds_; }
  std::int32_t GalleryCount() const { return static_cast<std::int32_t>(tiles_.size()); }
  // Where the tiles live; their places are relative to it. It covers the box and scrolls in it.
  QWidget* TileArea() const { return area_; }
  // What a screen reader calls the tile at that place of the row order: its picture's catalogue ID
  // and size, or that its row was not read.
  QString TileName(std::size_t tile) const;

 signals:
  // A tile was chosen: its catalogue ID and its picture.
  void pictureChosen(std::int32_t id, const tolvek::GifPicture& picture);

 protected:
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class AreaHidden;
  // The current tile becomes that one of the read tiles, scrolled into view if asked; the frame
  // and a screen reader follow.
  void MakeCurrent(int tile, bool scroll);
  void PlaceCursor();
  // While no tile is current: the marked one becomes it, else the first.
  void StartAtMarkedTile(bool scroll);
  // The tile area reaches to the farthest tile, and at least over the whole box.
  void FitTileArea();
  void PlaceMark();

  QWidget* area_ = nullptr;
  QWidget* mark_ = nullptr;
  std::vector<GifAnimator*> tiles_;
  std::vector<std::int32_t> imageIds_;
  // Tiles 0 .. rowsRead_-1 have their picture, place and catalogue ID.
  std::size_t rowsRead_ = 0;
  std::int32_t markedId_ = 0;
  GifAnimator* markedTile_ = nullptr;
  QWidget* cursor_ = nullptr;
  int current_ = -1;
};

}  // namespace tolvek
