// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/Canvas.h"

#include <cstdlib>

namespace tolvek::art {

// Keeps a picture as palette indices, row after row, and draws on it by overwriting, so the order
// of calls decides what shows. The drawing methods put their pixels in through Set, which drops
// those outside the picture, so a line or stamp may run over the border. Reads outside give the
// clear index.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kClear) {}

std::uint8_t Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Canvas::Set(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

void Canvas::Shade(const Mask& shape, Ramp ramp) {
  // Only the four direct neighbours count, so a shape one or two pixels wide becomes all outline.
  auto edge = [&](int x, int y) {
    return shape.Has(x, y) &&
           (!shape.Has(x - 1, y) || !shape.Has(x + 1, y) || !shape.Has(x, y - 1) || !shape.Has(x, y + 1));
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!shape.Has(x, y)) continue;
      if (edge(x, y)) {
        Set(x, y, kOutline);
      } else if (edge(x - 1, y) && edge(x, y - 1)) {
        Set(x, y, ramp.Shine());
      } else if (edge(x - 1, y) || edge(x, y - 1)) {
        Set(x, y, ramp.Light());
      } else if (edge(x + 1, y) || edge(x, y + 1)) {
        Set(x, y, ramp.Dark());
      } else {
        Set(x, y, ramp.Mid());
      }
    }
  }
}

void Canvas::Fill(const Mask& shape, std::uint8_t colour) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (shape.Has(x, y)) Set(x, y, colour);
    }
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    // Both tests use the same doubled error, so one step can move diagonally. From (0,0) to (4,2)
    // the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Canvas::Stamp(int left, int top, const std::vector<std::string_view>& rows,
                   const std::vector<std::pair<char, std::uint8_t>>& key) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      // The first matching pair wins if a symbol occurs twice.
      for (const auto& [symbol, colour] : key) {
        if (rows[row][column] == symbol) {
          Set(left + static_cast<int>(column), top + static_cast<int>(row), colour);
          break;
        }
      }
    }
  }
}

}  // namespace tolvek::art
