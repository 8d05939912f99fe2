// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/GalleryLayout.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace tolvek::art {
namespace {

// Fills rows from left to right with one cursor per type, so tiles of different types can be mixed
// in the list without moving each other.
constexpr int kMargin = 6;
constexpr int kGap = 8;

struct Shelf {
  int x = kMargin;
  int y = kMargin;
  // Height of the tallest tile in the current row; the next row starts below it.
  int rowHeight = 0;
};

}  // namespace

void LayOutGallery(std::vector<Tile>& tiles) {
  std::map<std::int32_t, Shelf> shelves;
  for (Tile& tile : tiles) {
    Shelf& shelf = shelves[tile.typeId];
    // A row that is still empty never wraps, so an overwide tile cannot cause endless new rows. It
    // may use the right margin, and throws only past the box itself.
    if (shelf.x > kMargin && shelf.x + tile.width > kGalleryWidth - kMargin) {
      shelf.x = kMargin;
      shelf.y += shelf.rowHeight + kGap;
      shelf.rowHeight = 0;
    }
    if (shelf.x + tile.width > kGalleryWidth || shelf.y + tile.height > kGalleryHeight) {
      throw std::runtime_error("the pictures of type " + std::to_string(tile.typeId) + " do not fit the gallery box");
    }
    tile.left = shelf.x;
    tile.top = shelf.y;
    shelf.x += tile.width + kGap;
    shelf.rowHeight = std::max(shelf.rowHeight, tile.height);
  }
}

}  // namespace tolvek::art
