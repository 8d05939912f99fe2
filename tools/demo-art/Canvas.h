// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/demo-art/Mask.h"
#include "tools/demo-art/Palette.h"

namespace tolvek::art {

// A picture of palette indices, all transparent at first; later drawing lies on top.
class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint8_t At(int x, int y) const;
  void Set(int x, int y, std::uint8_t colour);
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  // Pixel-art shading: an outline round the shape, the inner rim light towards the top left and
  // dark towards the bottom right, the middle in the ramp's mid shade.
  void Shade(const Mask& shape, Ramp ramp);
  // Every pixel of the shape in one colour, no outline.
  void Fill(const Mask& shape, std::uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t colour);
  // Rows of characters; a character found in the key is drawn in the colour after it, others
  // are left as they are. Key: pairs of character and colour index.
  void Stamp(int left, int top, const std::vector<std::string_view>& rows,
             const std::vector<std::pair<char, std::uint8_t>>& key);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace tolvek::art
