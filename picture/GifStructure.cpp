// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/GifStructure.h"

#include <algorithm>

#include "picture/GifByteCursor.h"

namespace tolvek {

// Steps over GIF blocks by their lengths and notes the screen size, the end of each whole frame
// and the largest frame dimensions. A frame enters the result only once its last sub-block has
// been passed, so returning at a cut or unknown block leaves just the whole frames before it.
GifStructure ReadGifStructure(std::string_view bytes, std::size_t maxFrames) {
  GifStructure result;
  GifByteCursor cursor(bytes);
  if (!cursor.Has(kGifHeaderSize + kGifScreenDescriptorSize)) return result;
  cursor.Skip(kGifHeaderSize);
  result.screenWidth = cursor.Word(0);
  result.screenHeight = cursor.Word(2);
  const unsigned char screenFields = cursor.Byte(4);
  cursor.Skip(kGifScreenDescriptorSize);
  if (!cursor.SkipColourTable(screenFields)) return result;

  while (cursor.Has(1)) {
    const unsigned char introducer = cursor.Byte(0);
    cursor.Skip(1);
    if (introducer == kGifTrailer) {
      result.reachedTrailer = true;
      return result;
    }
    if (introducer == kGifExtensionIntroducer) {
      if (!cursor.Has(1)) return result;
      cursor.Skip(1);  // the extension's label
      if (!cursor.SkipSubBlocks()) return result;
      continue;
    }
    if (introducer != kGifImageSeparator) return result;

    if (!cursor.Has(kGifImageDescriptorSize)) return result;
    const int width = cursor.Word(4);
    const int height = cursor.Word(6);
    const unsigned char imageFields = cursor.Byte(8);
    cursor.Skip(kGifImageDescriptorSize);
    if (!cursor.SkipColourTable(imageFields)) return result;
    // LZW codes have at most 12 bits, and the first ones one bit more than the minimum code size.
    if (!cursor.Has(1) || cursor.Byte(0) > kGifMaxLzwCodeSize) return result;
    cursor.Skip(1);
    if (!cursor.SkipSubBlocks()) return result;

    // Tested before the push: a stream of exactly maxFrames frames passes, and one more sets the
    // flag without being recorded.
    if (result.frameEnds.size() == maxFrames) {
      result.tooManyFrames = true;
      return result;
    }
    result.frameEnds.push_back(cursor.Position());
    result.largestFrameArea = std::max(result.largestFrameArea, std::int64_t{width} * height);
    result.largestFrameSide = std::max({result.largestFrameSide, width, height});
  }
  // The bytes ended between two blocks with no trailer, so reachedTrailer stays false and the
  // picture counts as damaged.
  return result;
}

}  // namespace tolvek
