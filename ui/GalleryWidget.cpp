#include "ui/GalleryWidget.h"

#include <QPalette>
#include <utility>

#include "ui/GifAnimator.h"
#include "ui/WindowLayout.h"

namespace tolvek {

GalleryWidget::GalleryWidget(QWidget* parent) : QScrollArea(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::NoFocus);
  // The tiles stand where the catalogue puts them: the box never scrolls.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, WindowColour());
  setPalette(colours);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
}

void GalleryWidget::BuildGallery(std::int32_t count) {
  for (GifAnimator* tile : tiles_) delete tile;
  tiles_.clear();
  imageIds_.clear();
  rowsRead_ = 0;
  if (count <= 0) return;

  tiles_.resize(static_cast<std::size_t>(count));
  imageIds_.assign(static_cast<std::size_t>(count), 0);
  for (GifAnimator*& tile : tiles_) {
    tile = new GifAnimator(viewport());
    tile->setAnimate(true);
    tile->setAutoSize(true);
    tile->setTransparent(true);
    connect(tile, &GifAnimator::clicked, this, [this, tile] { ChooseTile(tile); });
    tile->show();
  }
}

void GalleryWidget::ShowPictures(std::vector<StockPicture> pictures) {
  BuildGallery(static_cast<std::int32_t>(pictures.size()));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    GifAnimator* tile = tiles_[i];
    tile->LoadFromOwnedStream(std::move(pictures[i].Image));
    tile->move(pictures[i].TolvekLeft, pictures[i].TolvekTop);
    imageIds_[i] = pictures[i].ID;
    rowsRead_ = i + 1;
  }
}

void GalleryWidget::ChooseTile(const QObject* tile) {
  for (std::size_t i = 0; i < rowsRead_; ++i) {
    if (tiles_[i] == tile) {
      emit pictureChosen(imageIds_[i], tiles_[i]->Picture());
      return;
    }
  }
}

}  // namespace tolvek
