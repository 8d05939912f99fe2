// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GalleryWidget.h"

#include <QAccessible>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "ui/AccessiblePictures.h"
#include "ui/GifAnimator.h"
#include "ui/ThemeColours.h"
#include "ui/WindowLayout.h"

namespace tolvek {
namespace {

constexpr int kMarkWidth = 2;

// The frame around the marked tile, in the highlight colour: drawn over the tiles, and never in
// the way of a click.
QFrame* MakeTileMark(QWidget* parent) {
  auto* mark = new QFrame(parent);
  mark->setFrameStyle(QFrame::Box | QFrame::Plain);
  mark->setLineWidth(kMarkWidth);
  QPalette colours = mark->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::WindowText, colours.color(QPalette::Active, QPalette::Highlight));
  }
  mark->setPalette(colours);
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark->hide();
  return mark;
}

// The dotted frame around the current tile while the box has the focus, in the window's text
// colour; never in the way of a click.
class TileCursor : public QWidget {
 public:
  explicit TileCursor(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

constexpr int kOffLineWeight = 3;

}  // namespace

int TileAfterStep(const std::vector<QRect>& tiles, int current, TileStep step) {
  const int count = static_cast<int>(tiles.size());
  if (count == 0) return -1;
  if (step == TileStep::First) return 0;
  if (step == TileStep::Last) return count - 1;
  if (current < 0 || current >= count) return 0;
  const QPoint from = tiles[static_cast<std::size_t>(current)].center();
  int best = current;
  long bestDistance = 0;
  for (int i = 0; i < count; ++i) {
    const QPoint to = tiles[static_cast<std::size_t>(i)].center();
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool across = step == TileStep::Left || step == TileStep::Right;
    const bool back = step == TileStep::Left || step == TileStep::Up;
    const long along = (back ? -1L : 1L) * (across ? dx : dy);
    const long off = across ? dy : dx;
    if (along <= 0) continue;
    const long distance = along + kOffLineWeight * (off < 0 ? -off : off);
    if (best == current || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

GalleryWidget::GalleryWidget(QWidget* parent) : QScrollArea(parent) {
  InstallAccessiblePictures();
  setAccessibleName(tr("Картинки каталога"));
  setAccessibleDescription(tr("Выбранная картинка становится картинкой вещи"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  // Reached by Tab; a click on a tile leaves the focus where it was, in the editor being typed into.
  setFocusPolicy(Qt::TabFocus);
  // Tiles stand where the catalogue puts them; the box scrolls only to reach those beyond it.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ThemedWindowColour());
  setPalette(colours);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  setWidgetResizable(false);
  area_ = new QWidget;
  setWidget(area_);
  // The box's own background shows through, as it did without the area.
  area_->setAutoFillBackground(false);
  mark_ = MakeTileMark(area_);
  cursor_ = new TileCursor(area_);
  FitTileArea();
}

// Hides the tile area while it lives when the area is shown: a tile shown, or destroyed, in a
// shown area makes the application ask the display where the mouse is (one round trip to the X
// server per tile); tiles shown in a hidden area show with it, at one question for all.
class GalleryWidget::AreaHidden {
 public:
  explicit AreaHidden(QWidget& area) : area_(area), shown_(!area.isHidden()) {
    if (shown_) area_.hide();
  }
  ~AreaHidden() {
    if (shown_) area_.show();
  }
  AreaHidden(const AreaHidden&) = delete;
  AreaHidden& operator=(const AreaHidden&) = delete;

 private:
  QWidget& area_;
  bool shown_;
};

void GalleryWidget::BuildGallery(std::int32_t count) {
  const AreaHidden hidden(*area_);
  for (GifAnimator* tile : tiles_) delete tile;
  tiles_.clear();
  imageIds_.clear();
  rowsRead_ = 0;
  markedTile_ = nullptr;
  mark_->hide();
  current_ = -1;
  cursor_->hide();
  if (count > 0) {
    // Made whole first: showing a tile already sends it events that look through the tiles.
    std::vector<GifAnimator*> tiles(static_cast<std::size_t>(count));
    for (GifAnimator*& tile : tiles) {
      tile = new GifAnimator(area_);
      tile->setAnimate(true);
      tile->setAutoSize(true);
      tile->setTransparent(true);
      tile->installEventFilter(this);
      connect(tile, &GifAnimator::clicked, this, [this, tile] { ChooseTile(tile); });
    }
    tiles_ = std::move(tiles);
    imageIds_.assign(tiles_.size(), 0);
    for (GifAnimator* tile : tiles_) tile->show();
  }
  FitTileArea();
}

void GalleryWidget::ShowPictures(std::vector<StockPicture> pictures) {
  const AreaHidden hidden(*area_);
  BuildGallery(static_cast<std::int32_t>(pictures.size()));
  // However far the rows were read, the box reaches every tile and the mark follows.
  struct Finish {
    GalleryWidget& gallery;
    ~Finish() {
      gallery.FitTileArea();
      gallery.PlaceMark();
      if (gallery.hasFocus()) gallery.StartAtMarkedTile(false);
    }
  } finish{*this};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    GifAnimator* tile = tiles_[i];
    tile->LoadFromOwnedStream(std::move(pictures[i].Image));
    tile->move(pictures[i].TolvekLeft, pictures[i].TolvekTop);
    imageIds_[i] = pictures[i].ID;
    tile->setToolTip(tr("ID %1, %2 × %3").arg(pictures[i].ID).arg(tile->width()).arg(tile->height()));
    rowsRead_ = i + 1;
  }
}

void GalleryWidget::ChooseTile(const QObject* tile) {
  for (std::size_t i = 0; i < rowsRead_; ++i) {
    if (tiles_[i] == tile) {
      MakeCurrent(static_cast<int>(i), false);
      emit pictureChosen(imageIds_[i], tiles_[i]->Picture());
      return;
    }
  }
}

QString GalleryWidget::TileName(std::size_t tile) const {
  if (tile >= rowsRead_) return tr("Картинка %1 из %2 не прочитана").arg(tile + 1).arg(tiles_.size());
  const GifAnimator* shown = tiles_.at(tile);
  return tr("Картинка ID %1, %2 на %3").arg(imageIds_[tile]).arg(shown->width()).arg(shown->height());
}

void GalleryWidget::MarkImage(std::int32_t imageId) {
  markedId_ = imageId;
  PlaceMark();
  // The keys go on from the tile marked now.
  current_ = -1;
  if (hasFocus()) StartAtMarkedTile(false);
  PlaceCursor();
}

const GifAnimator* GalleryWidget::MarkedTile() const { return markedTile_; }

const GifAnimator* GalleryWidget::CurrentTile() const {
  return current_ >= 0 ? tiles_[static_cast<std::size_t>(current_)] : nullptr;
}

void GalleryWidget::MakeCurrent(int tile, bool scroll) {
  if (tile < 0 || tile >= static_cast<int>(rowsRead_)) return;
  current_ = tile;
  GifAnimator* shown = tiles_[static_cast<std::size_t>(tile)];
  if (scroll) ensureWidgetVisible(shown, 0, 0);
  PlaceCursor();
  if (hasFocus()) {
    QAccessibleEvent focus(shown, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

void GalleryWidget::PlaceCursor() {
  if (current_ < 0 || !hasFocus()) {
    cursor_->hide();
    return;
  }
  cursor_->setGeometry(tiles_[static_cast<std::size_t>(current_)]->geometry().adjusted(-1, -1, 1, 1));
  cursor_->raise();
  cursor_->show();
}

void GalleryWidget::keyPressEvent(QKeyEvent* event) {
  std::optional<TileStep> step;
  switch (event->key()) {
    case Qt::Key_Left: step = TileStep::Left; break;
    case Qt::Key_Right: step = TileStep::Right; break;
    case Qt::Key_Up: step = TileStep::Up; break;
    case Qt::Key_Down: step = TileStep::Down; break;
    case Qt::Key_Home: step = TileStep::First; break;
    case Qt::Key_End: step = TileStep::Last; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (current_ >= 0) ChooseTile(tiles_[static_cast<std::size_t>(current_)]);
      event->accept();
      return;
    default: QScrollArea::keyPressEvent(event); return;
  }
  std::vector<QRect> places;
  for (std::size_t i = 0; i < rowsRead_; ++i) places.push_back(tiles_[i]->geometry());
  MakeCurrent(TileAfterStep(places, current_, *step), true);
  event->accept();
}

void GalleryWidget::StartAtMarkedTile(bool scroll) {
  if (current_ < 0) {
    const auto marked = std::find(tiles_.begin(), tiles_.end(), markedTile_);
    current_ = markedTile_ != nullptr ? static_cast<int>(marked - tiles_.begin()) : (rowsRead_ > 0 ? 0 : -1);
  }
  MakeCurrent(current_, scroll);
}

void GalleryWidget::focusInEvent(QFocusEvent* event) {
  QScrollArea::focusInEvent(event);
  StartAtMarkedTile(true);
}

void GalleryWidget::focusOutEvent(QFocusEvent* event) {
  QScrollArea::focusOutEvent(event);
  PlaceCursor();
}

void GalleryWidget::PlaceMark() {
  markedTile_ = nullptr;
  if (markedId_ != 0) {
    for (std::size_t i = 0; i < rowsRead_; ++i) {
      if (imageIds_[i] == markedId_) {
        markedTile_ = tiles_[i];
        break;
      }
    }
  }
  if (markedTile_ == nullptr) {
    mark_->hide();
    return;
  }
  mark_->setGeometry(markedTile_->geometry().adjusted(-kMarkWidth, -kMarkWidth, kMarkWidth, kMarkWidth));
  mark_->raise();
  mark_->show();
}

void GalleryWidget::FitTileArea() {
  QSize size = viewport()->size();
  for (const GifAnimator* tile : tiles_) {
    const QRect place = tile->geometry();
    size = size.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
  }
  if (area_->size() != size) area_->resize(size);
}

bool GalleryWidget::viewportEvent(QEvent* event) {
  // A scroll bar that comes or goes resizes the box's client area: the tile area follows it.
  if (event->type() == QEvent::Resize) FitTileArea();
  return QScrollArea::viewportEvent(event);
}

bool GalleryWidget::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == markedTile_) PlaceMark();
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && current_ >= 0 &&
      watched == tiles_[static_cast<std::size_t>(current_)])
    PlaceCursor();
  if (event->type() == QEvent::Resize && watched->parent() == area_) FitTileArea();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace tolvek
