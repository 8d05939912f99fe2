// SPDX-License-Identifier: GPL-3.0-or-later
// The project's GIF encoder, checked pixel for pixel against Qt's GIF decoder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/demo-art/GifWriter.h"
#include "tools/demo-art/LzwEncoder.h"

namespace tolvek::test {
namespace {

using art::EncodeGif;
using art::GifAnimation;
using art::LzwEncode;
using art::Rgb;

// Encodes generated pictures with EncodeGif and LzwEncode and reads them back in two independent
// ways. Decode goes through Qt and ExpectPixels compares its frames with the source, while
// StrictLzwDecode follows the bare code stream to its last bit. Pixels are seeded noise, so a
// failing case can be run again with the same data. The palette gives each index up to 255 a
// colour of its own, so a wrong index always shows as a wrong colour.
std::vector<Rgb> DistinctPalette(int colours) {
  std::vector<Rgb> palette;
  for (int i = 0; i < colours; ++i) {
    palette.push_back(
        {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>((i * 37) & 0xFF)});
  }
  return palette;
}

// Each index lies in 0 to colours - 1, so it fits a palette of that many colours. The seed alone
// decides the sequence for a given standard library.
std::vector<std::uint8_t> NoisePixels(int count, int colours, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pick(0, colours - 1);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count));
  for (auto& p : pixels) p = static_cast<std::uint8_t>(pick(random));
  return pixels;
}

// The caller must pass width * height pixels, each below colours; the invalid cases rely on
// EncodeGif refusing anything else. The delay of 10 is in hundredths of a second.
GifAnimation StillPicture(int width, int height, int colours, std::vector<std::uint8_t> pixels) {
  GifAnimation animation;
  animation.width = width;
  animation.height = height;
  animation.palette = DistinctPalette(colours);
  animation.frames.push_back({std::move(pixels), 10});
  return animation;
}

struct DecodedGif {
  std::vector<QImage> frames;
  std::vector<int> delays;
  int loopCount = 0;
};

DecodedGif Decode(const std::string& gif) {
  // The buffer reads from this array and the reader from the buffer, so they are declared in that
  // order and destroyed in reverse.
  QByteArray data(gif.data(), static_cast<qsizetype>(gif.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  DecodedGif decoded;
  QImage frame;
  while (reader.canRead()) {
    // A frame that fails to decode ends the loop without an error; the callers notice it by the
    // number of frames.
    if (!reader.read(&frame)) break;
    decoded.frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    // Qt's GIF reader gives the delay of the frame just read.
    decoded.delays.push_back(reader.nextImageDelay());
  }
  decoded.loopCount = reader.loopCount();
  return decoded;
}

// Every pixel of the decoded frame has the palette colour of its index, opaque.
void ExpectPixels(const QImage& image, const GifAnimation& animation, std::size_t frameIndex) {
  // A fatal assertion leaves only this function, not the test that called it.
  ASSERT_EQ(image.width(), animation.width);
  ASSERT_EQ(image.height(), animation.height);
  const auto& pixels = animation.frames[frameIndex].pixels;
  int wrong = 0;
  for (int y = 0; y < animation.height; ++y) {
    for (int x = 0; x < animation.width; ++x) {
      const Rgb c = animation.palette[pixels[static_cast<std::size_t>(y * animation.width + x)]];
      // The count rises only for a differing pixel, and only the first three are reported, so a
      // ruined picture doesn't flood the log.
      if (image.pixel(x, y) != qRgba(c.r, c.g, c.b, 255) && ++wrong <= 3) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") of frame " << frameIndex << " differs";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

struct StillCase {
  const char* name;
  int width;
  int height;
  int colours;
  unsigned seed;
};

class EncodedStillPicture : public ::testing::TestWithParam<StillCase> {};

TEST_P(EncodedStillPicture, DecodesToTheSamePixels) {
  const StillCase& c = GetParam();
  const GifAnimation animation =
      StillPicture(c.width, c.height, c.colours, NoisePixels(c.width * c.height, c.colours, c.seed));
  const DecodedGif decoded = Decode(EncodeGif(animation));
  // Must be fatal, since the next line takes the first frame.
  ASSERT_EQ(decoded.frames.size(), 1u);
  ExpectPixels(decoded.frames[0], animation, 0);
}

// Noise fills the code table fastest, so the larger cases pass through several clear codes;
// the odd palette sizes need tables padded to a power of two.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EncodedStillPicture,
    ::testing::Values(StillCase{"OnePixel", 1, 1, 2, 1}, StillCase{"OneColour", 7, 5, 1, 2},
                      StillCase{"ThreeColours", 9, 4, 3, 3}, StillCase{"FiveColours", 33, 17, 5, 4},
                      StillCase{"SixteenColours", 64, 64, 16, 5}, StillCase{"OddPalette", 100, 37, 129, 6},
                      StillCase{"FullPalette", 300, 200, 256, 7}, StillCase{"TwoColoursManyClears", 512, 300, 2, 8},
                      StillCase{"OneRow", 1000, 1, 4, 9}, StillCase{"OneColumn", 1, 999, 4, 10}),
    [](const auto& named) { return std::string(named.param.name); });

// The code width grows when the table reaches a power of two and the table is cleared when full;
// a stream that ends right at one of those points is where an encoder goes wrong, so every
// length around them is tried.
TEST(LzwCodeWidth, EveryLengthAroundTheWideningAndClearingPoints) {
  for (int colours : {4, 256}) {
    const int alphabet = colours == 4 ? 4 : 256;
    std::vector<int> lengths;
    for (int n = 1; n <= 300; ++n) lengths.push_back(n);
    // With noise nearly every pixel adds an entry: the table is full after about 4096 - alphabet.
    for (int n = 4096 - alphabet - 300; n <= 4096 - alphabet + 300; n += 3) lengths.push_back(n);
    for (int n : lengths) {
      const GifAnimation animation = StillPicture(n, 1, colours, NoisePixels(n, colours, static_cast<unsigned>(n)));
      const DecodedGif decoded = Decode(EncodeGif(animation));
      ASSERT_EQ(decoded.frames.size(), 1u) << colours << " colours, " << n << " pixels";
      ExpectPixels(decoded.frames[0], animation, 0);
      // ExpectPixels can't end this test by itself, so the first bad length is caught here and
      // named.
      if (HasFailure()) {
        FAIL() << colours << " colours, " << n << " pixels";
      }
    }
  }
}

// A strict reader of GIF LZW codes: the stream must end with the end code, followed only by
// the zero bits that fill its last byte. Qt's decoder stops once the picture is full and never
// looks at the end code, so this is where a wrongly sized end code shows.
std::vector<std::uint8_t> StrictLzwDecode(const std::string& data, int minCodeSize) {
  // With a minimum code size of 2 the colours are codes 0 to 3, clear is 4, end is 5, the first
  // free code is 6 and codes start 3 bits wide.
  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  std::vector<std::vector<std::uint8_t>> table;
  int width = 0;
  auto reset = [&] {
    // The clear and end codes get empty places, so that table.size() is always the next free code.
    table.assign(static_cast<std::size_t>(endCode + 1), {});
    for (int i = 0; i < clearCode; ++i) table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i)};
    width = minCodeSize + 1;
  };
  reset();
  std::size_t bit = 0;
  // Codes are packed from the lowest bit of each byte upwards and may cross bytes. The bit
  // position is shared with the checks after the end code.
  auto read = [&]() -> int {
    if (bit + static_cast<std::size_t>(width) > data.size() * 8) throw std::runtime_error("stream ends inside a code");
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) {
      code |= ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
    }
    return code;
  };
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> previous;
  if (read() != clearCode) throw std::runtime_error("stream does not begin with a clear code");
  for (;;) {
    const int code = read();
    if (code == endCode) break;
    if (code == clearCode) {
      reset();
      // With nothing before it, the first code after a clear adds no entry.
      previous.clear();
      continue;
    }
    std::vector<std::uint8_t> entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[static_cast<std::size_t>(code)];
    } else if (code == static_cast<int>(table.size()) && !previous.empty()) {
      // The code names the entry that is only now being made: the previous one plus its own first
      // pixel. With 2-bit pixels, a run 1 1 1 can come as codes 1 and 6; at 6 the table has 6
      // entries, so the entry is 1 followed by 1.
      entry = previous;
      entry.push_back(previous[0]);
    } else {
      throw std::runtime_error("code " + std::to_string(code) + " is not in the table");
    }
    out.insert(out.end(), entry.begin(), entry.end());
    // Twelve bits can't name more than 4096 entries, so a full table stays as it is until a clear
    // code.
    if (!previous.empty() && table.size() < 4096) {
      previous.push_back(entry[0]);
      table.push_back(previous);
      // Adding entry 7 makes the size 8, which 3 bits can't name, so the next code is read with 4.
      // The encoder has to widen at the same code, or everything after it is misread.
      if (table.size() == (std::size_t{1} << width) && width < 12) ++width;
    }
    // previous was lengthened for the table and must be replaced by the entry just put out.
    previous = entry;
  }
  // At most 7 bits may be left over, the filling of the last byte.
  if (data.size() * 8 - bit >= 8) throw std::runtime_error("whole bytes follow the end code");
  for (; bit < data.size() * 8; ++bit) {
    if ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1)
      throw std::runtime_error("bits set after the end code");
  }
  return out;
}

TEST(LzwEndCode, EndsEveryStreamAtTheRightWidth) {
  for (int minCodeSize : {2, 5, 8}) {
    const int colours = 1 << minCodeSize;
    // Starts at no pixels at all, where only the clear and end codes remain. Each length is tried
    // up to 600, then every seventh up to 4200, beyond the point where the table can fill.
    for (int n = 0; n <= 4200; n += (n < 600 ? 1 : 7)) {
      const std::vector<std::uint8_t> pixels = NoisePixels(n, colours, static_cast<unsigned>(n + minCodeSize));
      try {
        EXPECT_EQ(StrictLzwDecode(LzwEncode(pixels, minCodeSize), minCodeSize), pixels)
            << minCodeSize << "-bit codes, " << n << " pixels";
      } catch (const std::runtime_error& e) {
        // A broken stream ends the test at once, while streams that decode to other pixels are
        // each reported.
        FAIL() << minCodeSize << "-bit codes, " << n << " pixels: " << e.what();
      }
    }
  }
}

TEST(LzwRuns, LongRunsOfOneColourDecode) {
  std::vector<std::uint8_t> pixels(200 * 200, 1);
  // A step of 201 in rows of 200 moves one right and one down, so the diagonal has colour 2, with
  // runs of 200 pixels of colour 1 between.
  for (int i = 0; i < 200; ++i) pixels[static_cast<std::size_t>(i * 201)] = 2;
  const GifAnimation animation = StillPicture(200, 200, 3, pixels);
  const DecodedGif decoded = Decode(EncodeGif(animation));
  ASSERT_EQ(decoded.frames.size(), 1u);
  ExpectPixels(decoded.frames[0], animation, 0);
}

TEST(EncodedAnimation, KeepsFramesDelaysLoopAndTransparency) {
  GifAnimation animation;
  animation.width = 12;
  animation.height = 9;
  animation.palette = DistinctPalette(6);
  animation.transparentIndex = 0;
  const int delays[] = {5, 20, 70};
  for (int f = 0; f < 3; ++f) {
    std::vector<std::uint8_t> pixels = NoisePixels(12 * 9, 6, static_cast<unsigned>(f + 20));
    animation.frames.push_back({pixels, delays[f]});
  }
  const DecodedGif decoded = Decode(EncodeGif(animation));
  ASSERT_EQ(decoded.frames.size(), 3u);
  EXPECT_EQ(decoded.loopCount, -1) << "loop count 0 means forever, which Qt reports as -1";
  for (std::size_t f = 0; f < 3; ++f) {
    // The encoder takes hundredths of a second and Qt answers in milliseconds: 5 becomes 50.
    EXPECT_EQ(decoded.delays[f], delays[f] * 10) << "frame " << f;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 12; ++x) {
        const std::uint8_t index = animation.frames[f].pixels[static_cast<std::size_t>(y * 12 + x)];
        const QRgb pixel = decoded.frames[f].pixel(x, y);
        // Only the opacity counts here. The pixel must be clear even where an earlier frame
        // painted it, so nothing of that frame may show through.
        if (index == 0) {
          EXPECT_EQ(qAlpha(pixel), 0) << "frame " << f << " (" << x << ", " << y << ")";
        } else {
          const Rgb c = animation.palette[index];
          EXPECT_EQ(pixel, qRgba(c.r, c.g, c.b, 255)) << "frame " << f << " (" << x << ", " << y << ")";
        }
      }
    }
  }
}

struct InvalidCase {
  const char* name;
  GifAnimation animation;
};

class InvalidAnimation : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidAnimation, IsRefused) { EXPECT_THROW(EncodeGif(GetParam().animation), std::invalid_argument); }

// Starts from a valid 2 x 2 picture and makes one change, so that change alone is the reason for
// the refusal. The parameter is a plain function pointer, so the lambdas can't capture anything.
GifAnimation Changed(void (*change)(GifAnimation&)) {
  GifAnimation animation = StillPicture(2, 2, 2, {0, 1, 1, 0});
  change(animation);
  return animation;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidAnimation,
    ::testing::Values(InvalidCase{"NoFrame", Changed([](GifAnimation& a) { a.frames.clear(); })},
                      InvalidCase{"ShortFrame", Changed([](GifAnimation& a) { a.frames[0].pixels.pop_back(); })},
                      InvalidCase{"IndexOutsidePalette", Changed([](GifAnimation& a) { a.frames[0].pixels[0] = 2; })},
                      InvalidCase{"TooManyColours", Changed([](GifAnimation& a) { a.palette.resize(257); })},
                      InvalidCase{"NoColour", Changed([](GifAnimation& a) { a.palette.clear(); })},
                      InvalidCase{"ZeroWidth", Changed([](GifAnimation& a) { a.width = 0; })},
                      InvalidCase{"TransparentOutsidePalette",
                                  Changed([](GifAnimation& a) { a.transparentIndex = 5; })}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace tolvek::test
