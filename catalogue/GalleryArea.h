// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolvek {

// The gallery box of the window, 306 x 372 pixels: a stock picture's TolvekLeft and TolvekTop
// place its tile relative to the box's top left corner, and the box never scrolls, so a tile
// must lie inside it to be seen or clicked.
inline constexpr int kGalleryWidth = 306;
inline constexpr int kGalleryHeight = 372;

}  // namespace tolvek
