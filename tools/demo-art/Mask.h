// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <utility>
#include <vector>

namespace tolvek::art {

// A set of pixels of a picture, built from simple shapes; a pixel belongs to a shape when its
// centre lies inside it.
class Mask {
 public:
  Mask(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Has(int x, int y) const;
  void Set(int x, int y, bool on = true);

  static Mask Rect(int width, int height, double left, double top, double right, double bottom);
  static Mask Ellipse(int width, int height, double cx, double cy, double rx, double ry);
  static Mask Polygon(int width, int height, const std::vector<std::pair<double, double>>& points);
  // Pixels within half the thickness of the line between the points.
  static Mask Stroke(int width, int height, const std::vector<std::pair<double, double>>& points, double thickness);

  Mask& Add(const Mask& other);
  Mask& Remove(const Mask& other);
  // The same shape mirrored left to right.
  Mask Mirrored() const;

 private:
  int width_;
  int height_;
  std::vector<bool> bits_;
};

}  // namespace tolvek::art
