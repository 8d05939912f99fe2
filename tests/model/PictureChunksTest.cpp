// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "model/PictureChunks.h"

namespace tolvek::test {
namespace {

// Checks PictureChunkIndex against a table of keys, where an empty index means that the key names
// no chunk.
struct KeyCase {
  const char* key;
  std::optional<std::int32_t> index;
};

TEST(PictureChunkIndex, NamesAChunkOnlyForImageAndADecimalWithoutLeadingZeros) {
  // 2147483647 is the largest 32-bit index; one more must give no index rather than wrap to a
  // negative one. The letters match in either case, but blanks, signs and leading zeros are
  // refused.
  const KeyCase cases[] = {
      {"Image0", 0},
      {"Image7", 7},
      {"image10", 10},
      {"IMAGE3", 3},
      {"Image2147483647", 2147483647},
      {"Image2147483648", {}},
      {"Image99999999999", {}},
      {"Image01", {}},
      {"Image00", {}},
      {"Image", {}},
      {"Image-1", {}},
      {"Image+1", {}},
      {"Image 1", {}},
      {"Image1 ", {}},
      {"Img1", {}},
      {"ImageNum", {}},
      {"ImageID", {}},
      {"Image1a", {}},
      {"Image$1", {}},
      {"XImage1", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureChunkIndex(c.key), c.index) << c.key;
  }
}

}  // namespace
}  // namespace tolvek::test
