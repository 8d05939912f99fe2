// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "catalogue/GalleryArea.h"

namespace tolvek::art {

struct Tile {
  std::int32_t typeId = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// Places the tiles of each type in rows from the top left of the gallery box, in list order, so that
// the tiles of one type lie inside the box and do not overlap; tiles of different types may,
// since the gallery shows one type at a time. Throws std::runtime_error when a type's tiles do
// not fit.
void LayOutGallery(std::vector<Tile>& tiles);

}  // namespace tolvek::art
