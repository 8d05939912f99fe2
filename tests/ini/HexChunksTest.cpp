// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ini/HexChunks.h"

namespace tolvek::test {
namespace {

// Checks how bytes become hex text and back, and how a picture is cut into numbered chunks.
// Encoding is strict in its form, decoding accepts anything and appends to what the caller already
// has, and the chunks joined in index order must give the picture again.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(HexChunks, EncodesUpperCaseHighHalfFirst) {
  EXPECT_EQ(ini::HexFromBytes(""), "");
  // The length is passed because the literal starts with a zero byte, which would otherwise end
  // the string at once.
  EXPECT_EQ(ini::HexFromBytes(std::string("\x00\x0F\xA5\xFF", 4)), "000FA5FF");
  std::string back;
  EXPECT_EQ(ini::AppendBytesFromHex(ini::HexFromBytes(AllBytes()), back), 256u);
  EXPECT_EQ(back, AllBytes());
}

TEST(HexChunks, DecodesEitherCaseIgnoresAFinalOddCharacterAndNeverFails) {
  // A pair holding a character that is no hex digit gives a zero byte and is not skipped: " 4142"
  // splits into " 4", "14" and a lone "2", so 00 14.
  const struct {
    const char* hex;
    std::string bytes;
  } cases[] = {
      {"", ""},
      {"a5", "\xA5"},
      {"A5", "\xA5"},
      {"aB0c", "\xAB\x0C"},
      {"ABC", "\xAB"},
      {"F", ""},
      {"G1", std::string(1, '\0')},
      {"1G", std::string(1, '\0')},
      {"zz41", std::string("\0A", 2)},
      {" 4142", std::string("\x00\x14", 2)},
  };
  for (const auto& c : cases) {
    std::string out = "keep";
    EXPECT_EQ(ini::AppendBytesFromHex(c.hex, out), c.bytes.size()) << c.hex;
    EXPECT_EQ(out, "keep" + c.bytes) << c.hex;
  }
}

TEST(HexChunks, CutsPicturesIntoChunksOf500Bytes) {
  // An empty picture still counts as one chunk, an empty one.
  const struct {
    std::size_t size;
    std::size_t chunks;
    std::size_t lastChunkBytes;
  } cases[] = {
      {0, 1, 0}, {1, 1, 1}, {499, 1, 499}, {500, 1, 500}, {501, 2, 1}, {1000, 2, 500}, {1001, 3, 1}, {1234, 3, 234},
  };
  for (const auto& c : cases) {
    std::string picture(c.size, '\0');
    // The pattern repeats every 256 bytes, so chunks 500 bytes apart differ and a swapped pair
    // would show.
    for (std::size_t i = 0; i < c.size; ++i) picture[i] = static_cast<char>(i * 7);
    EXPECT_EQ(ini::PictureChunkCount(c.size), c.chunks) << c.size;
    std::string joined;
    for (std::size_t i = 0; i < c.chunks; ++i) {
      const std::string_view chunk = ini::PictureChunk(picture, i);
      EXPECT_EQ(chunk.size(), i + 1 < c.chunks ? ini::kPictureChunkBytes : c.lastChunkBytes) << c.size;
      joined += chunk;
    }
    EXPECT_EQ(joined, picture) << c.size;
    EXPECT_TRUE(ini::PictureChunk(picture, c.chunks).empty()) << c.size;
  }
  EXPECT_TRUE(ini::PictureChunk("abc", static_cast<std::size_t>(-1)).empty());
}

TEST(HexChunks, ChunkKeysCountInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(ini::PictureChunkKey(0), "Image0");
  EXPECT_EQ(ini::PictureChunkKey(10), "Image10");
  EXPECT_EQ(ini::PictureChunkKey(123), "Image123");
}

}  // namespace
}  // namespace tolvek::test
