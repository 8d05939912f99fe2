// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessiblePictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"

namespace tolvek {
namespace {

// The gallery a tile is a tile of: every picture in a gallery's tile area is one of its tiles.
GalleryWidget* GalleryOfTile(const GifAnimator* picture) {
  // The search starts above the picture's direct parent and ends at the nearest gallery. The
  // picture counts as a tile only if that direct parent is the gallery's tile area, so a picture
  // elsewhere inside a gallery gives null, as does one without a parent.
  const QWidget* area = picture->parentWidget();
  for (QWidget* up = area != nullptr ? area->parentWidget() : nullptr; up != nullptr; up = up->parentWidget()) {
    if (auto* gallery = qobject_cast<GalleryWidget*>(up)) return gallery->TileArea() == area ? gallery : nullptr;
  }
  return nullptr;
}

// Gives -1 for an object that is not among the tiles. The index is the one that child and TileName
// take, so all of them must keep to the order of GalleryTiles.
int IndexOfTile(const GalleryWidget& gallery, const QObject* tile) {
  const std::vector<GifAnimator*>& tiles = gallery.GalleryTiles();
  const auto found = std::find(tiles.begin(), tiles.end(), tile);
  return found == tiles.end() ? -1 : static_cast<int>(found - tiles.begin());
}

// Takes its children from the gallery's tile list instead of the widget tree, which leaves out the
// levels between. The tile's parent leads back here, so that both directions agree.
class AccessibleGallery : public QAccessibleWidget {
 public:
  explicit AccessibleGallery(GalleryWidget* gallery) : QAccessibleWidget(gallery, QAccessible::List) {}

  int childCount() const override { return Gallery().GalleryCount(); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<GifAnimator*>& tiles = Gallery().GalleryTiles();
    // Checked against the vector that is indexed below, so a negative or outdated index gives
    // null.
    if (index < 0 || index >= static_cast<int>(tiles.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(tiles[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? IndexOfTile(Gallery(), child->object()) : -1;
  }

 private:
  const GalleryWidget& Gallery() const { return *static_cast<const GalleryWidget*>(widget()); }
};

// Looks its gallery up on each call instead of keeping a pointer, so each method also handles
// finding none.
class AccessibleGalleryTile : public QAccessibleWidget {
 public:
  explicit AccessibleGalleryTile(GifAnimator* tile) : QAccessibleWidget(tile, QAccessible::ListItem) {}

  QAccessibleInterface* parent() const override {
    GalleryWidget* gallery = Gallery();
    return gallery != nullptr ? QAccessible::queryAccessibleInterface(gallery) : QAccessibleWidget::parent();
  }

  QString text(QAccessible::Text kind) const override {
    const GalleryWidget* gallery = Gallery();
    const int index = gallery != nullptr ? IndexOfTile(*gallery, object()) : -1;
    // Only the name is replaced. The index is tested before the cast, since -1 would turn into a
    // huge unsigned number.
    if (kind == QAccessible::Name && index >= 0) return gallery->TileName(static_cast<std::size_t>(index));
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    const GalleryWidget* gallery = Gallery();
    // Selection follows the marked tile and focus the current one, which may differ. The keyboard
    // focus belongs to the gallery itself, so its current tile is reported as focused only while
    // the gallery has it.
    state.selected = gallery != nullptr && gallery->MarkedTile() == object();
    state.focusable = true;
    state.focused = gallery != nullptr && gallery->hasFocus() && gallery->CurrentTile() == object();
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    GalleryWidget* gallery = Gallery();
    // As a click: only on a tile that takes the mouse.
    if (action == pressAction() && gallery != nullptr && widget()->isEnabled()) gallery->ChooseTile(object());
  }

 private:
  GalleryWidget* Gallery() const { return GalleryOfTile(static_cast<const GifAnimator*>(widget())); }
};

// Qt asks with the object's class name and then those of its base classes, so a match makes the
// cast valid for derived classes too. Null lets Qt go on looking. Qt keeps the interface it gets,
// so a picture has to be in its tile area before it is first asked for.
QAccessibleInterface* PictureInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(GalleryWidget::staticMetaObject.className())) {
    return new AccessibleGallery(static_cast<GalleryWidget*>(object));
  }
  if (className == QLatin1String(GifAnimator::staticMetaObject.className())) {
    auto* picture = static_cast<GifAnimator*>(object);
    if (GalleryOfTile(picture) != nullptr) return new AccessibleGalleryTile(picture);
    return new QAccessibleWidget(picture, QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

void InstallAccessiblePictures() {
  // A static local is initialised once, so further calls do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(&PictureInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace tolvek
