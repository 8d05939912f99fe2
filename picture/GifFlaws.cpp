// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/GifFlaws.h"

#include "picture/GifByteCursor.h"

namespace tolvek {
namespace {

// Finds the first flaw in GIF bytes whose blocks can still be walked, and words it in English.
// FirstGifFlaw steps over the blocks with one cursor, gathers each frame's sub-blocks and has
// LzwFlaw check the codes. Where the data is cut short or an unknown block comes, the walk stops
// with no flaw, so an empty result does not mean the data is whole.
constexpr int kMaxLzwBits = 12;
constexpr int kLzwTableSize = 1 << kMaxLzwBits;

// Reads the LZW codes of a frame's data without making a pixel: whether each stands for a
// string, and whether any pixel comes before the data ends.
std::optional<GifFlaw::Kind> LzwFlaw(std::string_view data, int minimumCodeSize) {
  const int clear = 1 << minimumCodeSize;
  const int end = clear + 1;
  int codeSize = minimumCodeSize + 1;
  int next = clear + 2;
  bool afterClear = true;
  bool anyPixel = false;
  std::size_t bitAt = 0;
  const std::size_t bits = data.size() * 8;
  while (bitAt + static_cast<std::size_t>(codeSize) <= bits) {
    int code = 0;
    for (int i = 0; i < codeSize; ++i, ++bitAt) {
      // Codes are packed from the lowest bit up and may span bytes: with 3-bit codes, 0x8C holds
      // 4, then 1, then the low two bits of a third.
      if ((static_cast<unsigned char>(data[bitAt / 8]) >> (bitAt % 8)) & 1) code |= 1 << i;
    }
    if (code == clear) {
      codeSize = minimumCodeSize + 1;
      next = clear + 2;
      afterClear = true;
      continue;
    }
    if (code == end) break;
    if (afterClear) {
      if (code > clear) return GifFlaw::Kind::BadLzwCode;
      afterClear = false;
      anyPixel = true;
      continue;
    }
    // A code equal to next is valid: it stands for the string that this very code adds.
    if (code > next) return GifFlaw::Kind::BadLzwCode;
    anyPixel = true;
    if (next < kLzwTableSize) {
      ++next;
      // With a minimum code size of 2, codes start at 3 bits and next at 6. The first code after a
      // clear adds nothing, the following two bring next to 8, so the fourth is read with 4 bits.
      if (next == (1 << codeSize) && codeSize < kMaxLzwBits) ++codeSize;
    }
  }
  if (!anyPixel) return GifFlaw::Kind::NoImageData;
  return std::nullopt;
}

}  // namespace

std::optional<GifFlaw> FirstGifFlaw(std::string_view bytes) {
  GifByteCursor cursor(bytes);
  if (!cursor.Has(kGifHeaderSize + kGifScreenDescriptorSize)) return std::nullopt;
  cursor.Skip(kGifHeaderSize);
  if (cursor.Word(0) == 0 || cursor.Word(2) == 0) return GifFlaw{GifFlaw::Kind::EmptyScreen, 0};
  const unsigned char screenFields = cursor.Byte(4);
  cursor.Skip(kGifScreenDescriptorSize);
  if (!cursor.SkipColourTable(screenFields)) return std::nullopt;
  int frame = 0;
  std::string data;
  while (cursor.Has(1)) {
    const unsigned char introducer = cursor.Byte(0);
    cursor.Skip(1);
    if (introducer == kGifTrailer) break;
    if (introducer == kGifExtensionIntroducer) {
      if (!cursor.Has(1)) break;
      cursor.Skip(1);
      if (!cursor.SkipSubBlocks()) break;
      continue;
    }
    if (introducer != kGifImageSeparator || !cursor.Has(kGifImageDescriptorSize)) break;
    ++frame;
    const bool empty = cursor.Word(4) == 0 || cursor.Word(6) == 0;
    const unsigned char imageFields = cursor.Byte(8);
    cursor.Skip(kGifImageDescriptorSize);
    if (!cursor.SkipColourTable(imageFields) || !cursor.Has(1)) break;
    const int minimumCodeSize = cursor.Byte(0);
    cursor.Skip(1);
    data.clear();
    if (!cursor.ReadSubBlocks(data)) break;
    // Tested only once the frame's data was read whole, so a frame cut short ends the walk instead
    // of being reported as empty.
    if (empty) return GifFlaw{GifFlaw::Kind::EmptyFrame, frame};
    // A code size the block walk refuses makes the picture damaged, which the reader reports.
    if (minimumCodeSize < 1 || minimumCodeSize > kGifMaxLzwCodeSize) break;
    if (const auto kind = LzwFlaw(data, minimumCodeSize)) return GifFlaw{*kind, frame};
  }
  return std::nullopt;
}

std::string EnglishText(const GifFlaw& flaw) {
  const std::string frame = "frame " + std::to_string(flaw.frame);
  switch (flaw.kind) {
    case GifFlaw::Kind::EmptyScreen: return "its logical screen is 0 pixels wide or tall";
    case GifFlaw::Kind::EmptyFrame: return frame + " is 0 pixels wide or tall";
    case GifFlaw::Kind::NoImageData: return frame + " has no image data";
    // Shares the final return, which also words a value outside the enumerators.
    case GifFlaw::Kind::BadLzwCode: break;
  }
  return frame + " holds LZW codes that stand for no pixels";
}

}  // namespace tolvek
