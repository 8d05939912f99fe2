// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/Mask.h"

#include <algorithm>
#include <cmath>

namespace tolvek::art {

// Keeps a grid of bits, row by row, all off at first. The shape functions test every pixel centre,
// (x + 0.5, y + 0.5), and switch on those inside; Add, Remove and Mirrored then work on finished
// masks pixel by pixel. Everything goes through Has and Set, which check the bounds, so shapes may
// reach past the edges and masks of different sizes can be combined.
Mask::Mask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// Pixels outside the grid count as not set.
bool Mask::Has(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Mask::Set(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = on;
}

Mask Mask::Rect(int width, int height, double left, double top, double right, double bottom) {
  Mask mask(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      // Both edges count as inside: a rectangle from 4.5 to 11.5 covers columns 4 to 11.
      if (px >= left && px <= right && py >= top && py <= bottom) mask.Set(x, y);
    }
  }
  return mask;
}

Mask Mask::Ellipse(int width, int height, double cx, double cy, double rx, double ry) {
  Mask mask(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The radii must not be zero, as they are divisors here and in the next line.
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) mask.Set(x, y);
    }
  }
  return mask;
}

Mask Mask::Polygon(int width, int height, const std::vector<std::pair<double, double>>& points) {
  Mask mask(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      bool inside = false;
      // Counts the edges that a ray to the right crosses; an odd number means inside, so areas
      // that overlap themselves twice become holes. j trails i by one and starts at the last
      // point, which closes the outline without repeating the first point. With no points the loop
      // does not run.
      for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // The first test passes only when the edge's ends lie on different sides of the ray. That
        // skips level edges, so yj - yi is never zero in the division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) mask.Set(x, y);
    }
  }
  return mask;
}

Mask Mask::Stroke(int width, int height, const std::vector<std::pair<double, double>>& points, double thickness) {
  Mask mask(width, height);
  const double reach = thickness / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      // Needs at least two points; fewer leave the mask empty.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [ax, ay] = points[i];
        const auto [bx, by] = points[i + 1];
        const double lengthSquared = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        // How far along the segment the nearest point lies, from 0 to 1. A repeated point has no
        // length and takes 0 to avoid dividing by zero.
        double t = lengthSquared > 0 ? ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / lengthSquared : 0;
        // Clamping to the ends of the segment gives the stroke round caps and joints.
        t = std::clamp(t, 0.0, 1.0);
        const double dx = px - (ax + t * (bx - ax));
        const double dy = py - (ay + t * (by - ay));
        if (dx * dx + dy * dy <= reach * reach) {
          mask.Set(x, y);
          break;
        }
      }
    }
  }
  return mask;
}

// Keeps this mask's size; whatever the other has beyond it is ignored.
Mask& Mask::Add(const Mask& other) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (other.Has(x, y)) Set(x, y);
    }
  }
  return *this;
}

Mask& Mask::Remove(const Mask& other) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (other.Has(x, y)) Set(x, y, false);
    }
  }
  return *this;
}

Mask Mask::Mirrored() const {
  Mask mirrored(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // Mirrors about the middle of the picture, not of the shape: in a width of 16, column 4
    // becomes 11.
    for (int x = 0; x < width_; ++x) mirrored.Set(width_ - 1 - x, y, Has(x, y));
  }
  return mirrored;
}

}  // namespace tolvek::art
