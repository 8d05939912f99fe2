// SPDX-License-Identifier: GPL-3.0-or-later
// Frames are counted by walking the blocks; only the first is decoded at load. Image data that
// Qt's decoder refuses, in blocks that are whole, is found at the first frame and kept in later
// ones, for whoever shows the frames to stop at.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <string>

#include "picture/GifPicture.h"
#include "tests/support/SampleGifs.h"

namespace tolvek {
namespace {

using test::LargeSolidGif;
using test::StripedGif;

// The control block is 8 bytes and the image descriptor 10; the LZW code size follows them, then
// the first sub-block's length and its first byte of codes.
constexpr std::size_t kFirstCodesOffset = 20;

int FramesQtDecodes(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  int frames = 0;
  QImage frame;
  while (reader.read(&frame)) ++frames;
  return frames;
}

std::string WithCodesBeyondTheTable(std::string bytes, std::size_t frameStart) {
  bytes[frameStart + kFirstCodesOffset] = '\xFF';
  return bytes;
}

TEST(GifFrameCount, ALaterFrameThatDoesNotDecodeIsCountedAndItsBytesKept) {
  const std::string twoFrames = StripedGif(9, 7, 2);
  const std::string bytes = WithCodesBeyondTheTable(StripedGif(9, 7, 3), twoFrames.size() - 1);
  ASSERT_EQ(FramesQtDecodes(bytes), 2) << "the fixture's third frame must be one Qt's decoder refuses";
  GifPicture picture;
  picture.LoadFromStream(bytes);
  EXPECT_EQ(picture.FrameCount(), 3);
  EXPECT_TRUE(picture.IsComplete());
  EXPECT_EQ(picture.SaveToStream(), bytes) << "not a byte is lost";
}

TEST(GifFrameCount, AFirstFrameThatDoesNotDecodeLeavesNoFrame) {
  const std::string three = StripedGif(9, 7, 3);
  const std::string bytes = WithCodesBeyondTheTable(three, three.find("!\xF9"));
  ASSERT_EQ(FramesQtDecodes(bytes), 0);
  GifPicture picture;
  try {
    picture.LoadFromStream(bytes);
    ADD_FAILURE() << "loaded";
  } catch (const GifError& error) {
    EXPECT_STREQ(error.what(), "GIF data is damaged before its first frame");
  }
  EXPECT_EQ(picture.FrameCount(), 0);
  EXPECT_FALSE(picture.IsComplete());
  EXPECT_EQ(picture.Bytes(), bytes);
}

TEST(GifFrameCount, EveryFrameIsCountedWithoutDecodingIt) {
  // Garbage codes in every frame but the first: a decoder at load would stop after one.
  std::string bytes = StripedGif(9, 7, 40);
  std::size_t frameStart = bytes.find("!\xF9", bytes.find(",") + 1);
  int damaged = 0;
  while (frameStart != std::string::npos && bytes.compare(frameStart, 2, "!\xF9") == 0) {
    bytes[frameStart + kFirstCodesOffset] = '\xFF';
    ++damaged;
    frameStart = bytes.find("!\xF9", frameStart + kFirstCodesOffset);
  }
  ASSERT_EQ(damaged, 39);
  ASSERT_EQ(FramesQtDecodes(bytes), 1);
  GifPicture picture;
  picture.LoadFromStream(bytes);
  EXPECT_EQ(picture.FrameCount(), 40);
  EXPECT_EQ(picture.ScreenSize(), QSize(9, 7));
}

// A first frame larger than a quick decode is not decoded at load (it would hold the window's
// thread for up to a quarter of a second): the block walk counts it, and whoever shows it asks
// Qt's decoder, off that thread.
struct FirstFrameCase {
  const char* name;
  std::string bytes;
  bool loads;
  bool checked;
};

TEST(GifFrameCount, OnlyAFirstFrameThatDecodesQuicklyIsDecodedAtLoad) {
  const std::string small = StripedGif(9, 7, 3);
  const std::string large = LargeSolidGif(1024, 3);
  const FirstFrameCase cases[] = {
      {"a small picture", small, true, true},
      {"a small picture whose first frame Qt's decoder refuses", WithCodesBeyondTheTable(small, small.find("!\xF9")),
       false, false},
      {"a large picture", large, true, false},
      {"a large picture whose first frame Qt's decoder refuses", WithCodesBeyondTheTable(large, large.find("!\xF9")),
       true, false},
  };
  for (const FirstFrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    GifPicture picture;
    bool loaded = true;
    try {
      picture.LoadFromStream(c.bytes);
    } catch (const GifError&) {
      loaded = false;
    }
    EXPECT_EQ(loaded, c.loads);
    EXPECT_EQ(picture.FirstFrameChecked(), c.checked);
    EXPECT_EQ(picture.Bytes(), c.bytes);
    if (c.loads) {
      EXPECT_EQ(picture.FrameCount(), 3);
      EXPECT_EQ(picture.SaveToStream(), c.bytes);
    }
  }
  GifPicture picture;
  picture.LoadFromStream(large);
  EXPECT_EQ(picture.FramePixels(), 1024 * 1024);
  EXPECT_GT(picture.FramePixels(), GifPicture::kQuickDecodePixels);
}

TEST(GifFrameCount, CopiesShareTheBytesAndAnOwnedStreamIsTakenOver) {
  std::string bytes = StripedGif(9, 7, 3);
  const std::string expected = bytes;
  const char* storage = bytes.data();
  GifPicture owned;
  owned.LoadFromOwnedStream(std::move(bytes));
  EXPECT_EQ(owned.Bytes(), expected);
  EXPECT_EQ(owned.Bytes().data(), storage) << "the bytes were copied";
  EXPECT_EQ(owned.FrameCount(), 3);
  const GifPicture copy = owned;
  EXPECT_EQ(copy.SharedBytes(), owned.SharedBytes());
  owned.Clear();
  EXPECT_EQ(copy.Bytes(), expected) << "the copy keeps them";
  EXPECT_TRUE(owned.Bytes().empty());
}

}  // namespace
}  // namespace tolvek
