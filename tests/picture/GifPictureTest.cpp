// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImageReader>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture/GifPicture.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// Loads GIF data into GifPicture from memory and from files, and checks what the picture holds
// after success, damage or refusal. Whole data gives all its frames and comes back byte for byte.
// Damaged data throws GifError yet leaves the bytes and the whole frames before the damage. An
// unknown signature or an exceeded limit throws and leaves the picture empty, while an unreadable
// file leaves the earlier picture in place. Several tests therefore load another picture first, to
// see whether it is replaced. MessageOf turns the exception into its text, with "" for a load that
// did not throw.
std::string MessageOf(GifPicture& picture, std::string_view bytes) {
  try {
    picture.LoadFromStream(bytes);
  } catch (const GifError& e) {
    return e.what();
  }
  return "";
}

TEST(GifDecoder, QtGifPluginIsLoaded) {
  // Qt finds image plugins at run time, so the tests can build and link without this one being
  // there.
  ASSERT_TRUE(QImageReader::supportedImageFormats().contains("gif"))
      << "Qt's gif image plugin (imageformats/libqgif) was not found; every picture would fail to decode";
}

// --- The signature ---------------------------------------------------------------------------

enum class Outcome { Empty, UnknownVersion, Loads };

struct SignatureCase {
  // Becomes part of the test's name, so it must be unique within the suite and made of letters and
  // digits.
  const char* name;
  std::string bytes;
  Outcome outcome;
};

class GifSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(GifSignature, DecidesWhetherTheDataIsAGif) {
  const SignatureCase& c = GetParam();
  GifPicture picture;
  picture.LoadFromStream(StripedGif(5, 4, 2));  // a previous picture that every load replaces
  // The exception is caught inside MessageOf, so the picture can be examined after a failed load
  // as well.
  const std::string message = MessageOf(picture, c.bytes);
  switch (c.outcome) {
    case Outcome::Empty:
      // Zero bytes are no error: the load succeeds and clears the earlier picture.
      EXPECT_EQ(message, "");
      EXPECT_TRUE(picture.IsEmpty());
      break;
    case Outcome::UnknownVersion:
      EXPECT_EQ(message, "Unknown GIF version");
      EXPECT_TRUE(picture.IsEmpty());
      // A refused signature keeps no bytes at all, unlike damage after a good signature, where
      // Bytes still returns the input.
      EXPECT_TRUE(picture.Bytes().empty());
      EXPECT_TRUE(picture.ScreenSize().isEmpty());
      break;
    case Outcome::Loads:
      EXPECT_EQ(message, "");
      // Each case that loads is built with 3 frames, while the earlier picture had 2, so the count
      // also shows that the old one is gone.
      EXPECT_EQ(picture.FrameCount(), 3);
      EXPECT_EQ(picture.Bytes(), c.bytes);
      EXPECT_TRUE(picture.IsComplete());
      break;
  }
}

// The length 8 covers the PNG signature, and the zeros bring the data to 38 bytes. That is longer
// than a GIF's 13 bytes of header and screen descriptor, so the signature is what gets it refused.
const std::string kPngStart = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(30, '\0');

// Letter case does not matter, but the version must be 87a or 89a in full. The shortest inputs
// differ: no bytes at all is an empty picture, while "GI" is an unknown version.
INSTANTIATE_TEST_SUITE_P(
    Cases, GifSignature,
    ::testing::Values(SignatureCase{"GIF87a", WithSignature(StripedGif(6, 3, 3), "GIF87a"), Outcome::Loads},
                      SignatureCase{"GIF89a", StripedGif(6, 3, 3), Outcome::Loads},
                      SignatureCase{"LowerCaseLetters", WithSignature(StripedGif(6, 3, 3), "gif89A"), Outcome::Loads},
                      SignatureCase{"GIF90a", WithSignature(StripedGif(6, 3, 3), "GIF90a"), Outcome::UnknownVersion},
                      SignatureCase{"GIF88a", WithSignature(StripedGif(6, 3, 3), "GIF88a"), Outcome::UnknownVersion},
                      SignatureCase{"GIF89b", WithSignature(StripedGif(6, 3, 3), "GIF89b"), Outcome::UnknownVersion},
                      SignatureCase{"Png", kPngStart, Outcome::UnknownVersion},
                      SignatureCase{"OnlyGif", "GIF", Outcome::UnknownVersion},
                      SignatureCase{"VersionCutShort", "GIF89", Outcome::UnknownVersion},
                      SignatureCase{"TwoBytes", "GI", Outcome::UnknownVersion},
                      SignatureCase{"Empty", "", Outcome::Empty}),
    [](const auto& named) { return std::string(named.param.name); });

// --- Whole pictures --------------------------------------------------------------------------

struct WholeCase {
  const char* name;
  std::string bytes;
  int frames;
  QSize screen;
};

class WholeGif : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeGif, LoadsCompletelyAndHandsTheBytesBackUnchanged) {
  const WholeCase& c = GetParam();
  GifPicture picture;
  picture.LoadFromStream(c.bytes);
  EXPECT_EQ(picture.FrameCount(), c.frames);
  EXPECT_EQ(picture.ScreenSize(), c.screen);
  EXPECT_TRUE(picture.IsComplete());
  EXPECT_EQ(picture.Bytes(), c.bytes);
  // For a complete picture the saved stream equals the input, including bytes after the trailer,
  // as in the case that appends "junk".
  EXPECT_EQ(picture.SaveToStream(), c.bytes);
}

// The screen of 300 x 513 is stored as 2C 01 and 01 02. Read in the wrong byte order it would be
// 11265 x 258, so the case fails if the two bytes are swapped.
INSTANTIATE_TEST_SUITE_P(OwnPictures, WholeGif,
                         ::testing::Values(WholeCase{"Still", StripedGif(24, 96, 1), 1, QSize(24, 96)},
                                           WholeCase{"Animated", StripedGif(16, 16, 7), 7, QSize(16, 16)},
                                           // The screen comes from the header, little-endian, not from the frames.
                                           WholeCase{"ScreenLargerThanFrames",
                                                     WithScreen(StripedGif(4, 4, 2), 300, 513), 2, QSize(300, 513)},
                                           WholeCase{"JunkAfterTrailer", StripedGif(8, 8, 2) + "junk", 2, QSize(8, 8)}),
                         [](const auto& named) { return std::string(named.param.name); });

struct FixtureCase {
  // Names the file below the pictures folder and, with other characters replaced, the test too, so
  // two files must not differ only in punctuation.
  const char* file;
  int frames;
  QSize screen;
};

class PictureFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(PictureFixture, LoadsCompletelyFromItsFile) {
  const fs::path path = TestDataFolder() / "pictures" / GetParam().file;
  GifPicture picture;
  picture.LoadFromFile(path.string());
  EXPECT_EQ(picture.FrameCount(), GetParam().frames);
  EXPECT_EQ(picture.ScreenSize(), GetParam().screen);
  EXPECT_TRUE(picture.IsComplete());
  // The expected bytes are read from the file separately, so a loader that altered them on the way
  // in would be noticed.
  EXPECT_EQ(picture.SaveToStream(), ReadBytes(path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFixture,
    ::testing::Values(FixtureCase{"amulet.gif", 1, QSize(40, 40)},
                      FixtureCase{"armour_large_anim.gif", 6, QSize(120, 160)},
                      FixtureCase{"dot1x1.gif", 1, QSize(1, 1)}, FixtureCase{"helmet_anim4.gif", 4, QSize(48, 40)},
                      FixtureCase{"ring87a.gif", 1, QSize(32, 32)}, FixtureCase{"shield_anim6.gif", 6, QSize(64, 64)},
                      FixtureCase{"sword2_89a.gif", 1, QSize(24, 96)}, FixtureCase{"sword87a.gif", 1, QSize(24, 96)}),
    [](const auto& named) {
      std::string name = named.param.file;
      for (char& ch : name) {
        // GoogleTest does not accept a dot in a parameter name, so "ring87a.gif" becomes
        // "ring87a_gif". The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The parameterized cases run under the name Files/PictureFixture, so a plain TEST can use the
// suite name without a clash.
TEST(PictureFixture, PngIsNotAGif) {
  const fs::path path = TestDataFolder() / "pictures" / "amulet.png";
  GifPicture picture;
  try {
    picture.LoadFromFile(path.string());
    FAIL() << "a PNG loaded as a GIF";
  } catch (const GifError& e) {
    EXPECT_STREQ(e.what(), "Unknown GIF version");
  }
  EXPECT_TRUE(picture.IsEmpty());
}

// --- Damaged pictures ------------------------------------------------------------------------

// Qt's decoder takes a cut inside a frame for a whole frame; the picture must not. For every
// length of a 4-frame GIF: the frames kept are those whose data lies wholly before the cut, the
// bytes are kept, and what SaveToStream writes is a complete GIF of exactly those frames.
TEST(DamagedGif, EveryCutKeepsTheWholeFramesBeforeIt) {
  const int kFrames = 4;
  const std::string full = StripedGif(9, 7, kFrames);
  // Frame 0 ends where frame 1's control block begins. The stream of n frames (n >= 2) is a
  // prefix of the longer ones up to its trailer, which stands where frame n - 1 ends.
  const std::string controlBlock = "\x21\xF9\x04";
  // The search starts one byte after the first control block and so finds the second. Frame 0
  // needs this because a one-frame StripedGif has its image descriptor right after the colour
  // table and is no prefix of the longer streams.
  std::vector<std::size_t> frameEnds = {full.find(controlBlock, full.find(controlBlock) + 1)};
  // Leaving out the one-byte trailer gives the offset just past frame n - 1, so frameEnds[i] is
  // where frame i ends.
  for (int n = 2; n <= kFrames; ++n) frameEnds.push_back(StripedGif(9, 7, n).size() - 1);

  // Begins at 6 because a shorter cut would damage the signature and be refused as an unknown
  // version. The last cut removes only the trailer: all 4 frames stay, yet the picture counts as
  // damaged after frame 4.
  for (std::size_t cut = 6; cut < full.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(full.size()));
    const std::string bytes = full.substr(0, cut);
    // Counts the frames that end at or before the cut; a cut exactly at a frame's end still keeps
    // that frame.
    int expected = 0;
    while (expected < kFrames && frameEnds[static_cast<std::size_t>(expected)] <= cut) ++expected;

    GifPicture picture;
    const std::string message = MessageOf(picture, bytes);
    EXPECT_EQ(message, expected == 0 ? "GIF data is damaged before its first frame"
                                     : "GIF data is damaged after frame " + std::to_string(expected));
    // Stops the test on a wrong count, since the checks below build on it.
    ASSERT_EQ(picture.FrameCount(), expected);
    EXPECT_FALSE(picture.IsComplete());
    EXPECT_EQ(picture.Bytes(), bytes);
    if (expected == 0) {
      // Bytes still returns the damaged data, but without a whole frame there is nothing to make a
      // valid GIF from.
      EXPECT_THROW(picture.SaveToStream(), GifError);
      continue;
    }
    EXPECT_EQ(picture.ScreenSize(), QSize(9, 7));
    GifPicture reloaded;
    // This load is not guarded, so an exception fails the test. It shows that the saved stream has
    // the trailer the cut data lacked.
    reloaded.LoadFromStream(picture.SaveToStream());
    EXPECT_EQ(reloaded.FrameCount(), expected);
    EXPECT_TRUE(reloaded.IsComplete());
  }
}

// The third frame of a 3-frame GIF damaged in one byte, at an offset from where its control
// block begins, so that its blocks are broken. (Whole blocks that Qt's decoder refuses are in
// GifFrameCountTest.cpp.)
struct ThirdFrameDamage {
  const char* name;
  // Counted from the first byte of the control block: 0 is the block's introducer, and 18 is the
  // LZW code size after 8 + 10 bytes.
  std::size_t offset;
  // As a code size, 0xC8 is 200. 0x0C is 12, which would make the first codes 13 bits long, one
  // more than the 12 bits GIF allows.
  char value;
};

class DamagedThirdFrame : public ::testing::TestWithParam<ThirdFrameDamage> {};

TEST_P(DamagedThirdFrame, KeepsTheTwoFramesBeforeIt) {
  const std::string twoFrames = StripedGif(9, 7, 2);
  std::string bytes = StripedGif(9, 7, 3);
  // The two-frame stream matches this one up to its trailer, so the trailer's position is where
  // the third frame's control block begins.
  bytes[twoFrames.size() - 1 + GetParam().offset] = GetParam().value;
  GifPicture picture;
  EXPECT_EQ(MessageOf(picture, bytes), "GIF data is damaged after frame 2");
  EXPECT_EQ(picture.FrameCount(), 2);
  EXPECT_FALSE(picture.IsComplete());
  EXPECT_EQ(picture.Bytes(), bytes);
  // Saving drops the damaged frame and closes the stream with a trailer, which gives exactly the
  // two-frame GIF.
  EXPECT_EQ(picture.SaveToStream(), twoFrames);
}

// The control block is 8 bytes and the image descriptor 10; the LZW code size follows them.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedThirdFrame,
                         ::testing::Values(ThirdFrameDamage{"UnknownBlock", 0, '\x99'},
                                           ThirdFrameDamage{"ImpossibleCodeSize", 18, '\xC8'},
                                           ThirdFrameDamage{"CodeSizeBeyondTwelveBits", 18, '\x0C'}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(DamagedGif, HeaderWithTrailerAndNoFrameIsAnEmptyCompletePicture) {
  // 13 is the 6-byte signature plus the 7-byte screen descriptor, and 3 * 4 is four colours of
  // three bytes, so 25 bytes are kept.
  std::string bytes = StripedGif(3, 3, 1).substr(0, 13 + 3 * 4);  // header, screen, colour table
  bytes.push_back(';');
  GifPicture picture;
  EXPECT_EQ(MessageOf(picture, bytes), "");
  EXPECT_TRUE(picture.IsEmpty());
  // Complete means that the blocks ended properly, not that there is a frame, so code that needs
  // one must check IsEmpty or FrameCount as well.
  EXPECT_TRUE(picture.IsComplete());
  // The size stays empty although the header names a 3 x 3 screen.
  EXPECT_TRUE(picture.ScreenSize().isEmpty());
}

// --- Empty pictures and files ----------------------------------------------------------------

TEST(EmptyGif, HasNothingToWrite) {
  GifPicture picture;
  // The first round saves a picture that was never loaded, the second one that was loaded and then
  // cleared; both must give the same message.
  for (int step = 0; step < 2; ++step) {
    try {
      (void)picture.SaveToStream();
      FAIL() << "an empty picture wrote data";
    } catch (const GifError& e) {
      EXPECT_STREQ(e.what(), "No GIF Data to write");
    }
    picture.LoadFromStream(StripedGif(2, 2, 2));
    picture.Clear();
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(picture.Bytes().empty());
    EXPECT_TRUE(picture.ScreenSize().isEmpty());
  }
}

class GifFile : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // Binary mode keeps the bytes as they are, without line-end conversion. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before a test opens the
    // path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // GoogleTest builds a new fixture object for each test, so the tests do not share this folder
  // object.
  ScratchFolder folder_;
};

TEST_F(GifFile, LoadsLikeTheStream) {
  const std::string bytes = StripedGif(10, 12, 3);
  GifPicture picture;
  picture.LoadFromFile(Write("three.gif", bytes).string());
  EXPECT_EQ(picture.FrameCount(), 3);
  EXPECT_EQ(picture.Bytes(), bytes);
}

TEST_F(GifFile, ZeroBytesGiveAnEmptyPicture) {
  GifPicture picture;
  picture.LoadFromStream(StripedGif(2, 2, 2));
  // An empty file behaves like an empty stream: it raises no error and replaces the earlier
  // picture.
  picture.LoadFromFile(Write("empty.gif", "").string());
  EXPECT_TRUE(picture.IsEmpty());
}

TEST_F(GifFile, UnreadableFileIsNamedAndTheOldPictureStays) {
  const std::string old = StripedGif(3, 3, 2);
  const fs::path missing = folder_ / "no such picture.gif";
  // The first path does not exist. The second exists but is a folder, so it fails for another
  // reason and must be reported in the same way.
  for (const fs::path& path : {missing, folder_.Path()}) {
    GifPicture picture;
    picture.LoadFromStream(old);
    try {
      picture.LoadFromFile(path.string());
      FAIL() << "reading " << path << " succeeded";
    } catch (const GifError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
      // The fault carries the path and a non-zero system error as separate fields, so a caller
      // need not take them out of the message.
      EXPECT_EQ(e.Fault().fileName, path.string());
      EXPECT_NE(e.Fault().systemError, 0) << e.what();
    }
    // A failed read must leave the old picture alone, whereas data that was read and then refused
    // clears it.
    EXPECT_EQ(picture.Bytes(), old);
    EXPECT_EQ(picture.FrameCount(), 2);
  }
}

// --- What a hostile stream may cost ----------------------------------------------------------

std::string ManyFrames(std::size_t frames) { return StripedGif(1, 1, static_cast<int>(frames)); }

std::string FrameWidth(std::string gif, int width) {
  // The first image descriptor of a still picture without transparency follows the header,
  // the screen descriptor and a 4-colour table; its width is at offset 5.
  const std::size_t descriptor = 13 + 3 * 4;
  // Low byte first: 5000 is 0x1388, so offset 30 gets 0x88 and offset 31 gets 0x13. Offset 5 skips
  // the separator and the two 16-bit position fields. The screen size in the header stays as it
  // was.
  gif[descriptor + 5] = static_cast<char>(width & 0xFF);
  gif[descriptor + 6] = static_cast<char>((width >> 8) & 0xFF);
  return gif;
}

// A refusal's kind and the numbers it names.
GifFault Refusal(GifFault::Kind kind, std::int64_t limit, int frames = 0, int width = 0, int height = 0) {
  // Fields not set here keep their defaults, and GifCap compares the whole fault, so an unexpected
  // value in one of the compared fields fails the case.
  GifFault fault;
  fault.kind = kind;
  fault.limit = limit;
  fault.frames = frames;
  fault.width = width;
  fault.height = height;
  return fault;
}

struct CapCase {
  const char* name;
  // A plain function pointer, so the data is built when the case runs and not when it is
  // registered; one case needs more than kMaxBytes. The lambdas must capture nothing to convert to
  // it.
  std::string (*bytes)();
  // Only the beginning of the message is compared, so the text after it may vary.
  std::string messageStart;
  GifFault fault;
};

class GifCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(GifCap, RefusesTheStreamAndStaysEmpty) {
  GifPicture picture;
  // Gives the picture contents to lose; otherwise the checks for emptiness at the end would prove
  // nothing.
  picture.LoadFromStream(StripedGif(2, 2, 2));
  try {
    picture.LoadFromStream(GetParam().bytes());
    ADD_FAILURE() << "the stream was taken";
  } catch (const GifError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.substr(0, GetParam().messageStart.size()), GetParam().messageStart) << message;
    EXPECT_EQ(error.Fault(), GetParam().fault) << message;
  }
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_TRUE(picture.Bytes().empty());
}

// Each case goes over one limit with the rest kept small. FrameTooWide leaves the screen at 2 x 2,
// so frame sizes must be checked on their own. TooManyPixelsToCompose stays within 4096 x 4096,
// but 17 such screens come to 285,212,672 pixels.
INSTANTIATE_TEST_SUITE_P(
    Caps, GifCap,
    ::testing::Values(
        CapCase{"TooManyBytes", [] { return StripedGif(2, 2, 1) + std::string(GifPicture::kMaxBytes, '\0'); },
                "The GIF is larger than 64 MB", Refusal(GifFault::Kind::TooManyBytes, GifPicture::kMaxBytes)},
        CapCase{"TooManyFrames", [] { return ManyFrames(GifPicture::kMaxFrames + 1); },
                "The GIF has more than 4096 frames", Refusal(GifFault::Kind::TooManyFrames, 4096)},
        CapCase{"ScreenTooWide", [] { return WithScreen(StripedGif(2, 2, 1), 4097, 1); },
                "The GIF is larger than 4096x4096", Refusal(GifFault::Kind::TooLarge, 4096)},
        CapCase{"ScreenTooTall", [] { return WithScreen(StripedGif(2, 2, 1), 1, 65535); },
                "The GIF is larger than 4096x4096", Refusal(GifFault::Kind::TooLarge, 4096)},
        CapCase{"FrameTooWide", [] { return FrameWidth(StripedGif(2, 2, 1), 5000); },
                "The GIF is larger than 4096x4096", Refusal(GifFault::Kind::TooLarge, 4096)},
        // 17 frames on a 4096 x 4096 screen are more pixels to compose than the budget allows.
        CapCase{"TooManyPixelsToCompose", [] { return WithScreen(ManyFrames(17), 4096, 4096); },
                "The GIF animation is too large to decode", Refusal(GifFault::Kind::TooManyPixels, 0, 17, 4096, 4096)}),
    [](const auto& named) { return std::string(named.param.name); });

// The limit is inclusive: 4096 frames load and 4097 are refused above. The frames are 1 x 1, so
// the pixel budget does not come into play.
TEST(GifCap, TheLargestAllowedFrameCountLoads) {
  GifPicture picture;
  picture.LoadFromStream(ManyFrames(GifPicture::kMaxFrames));
  EXPECT_EQ(picture.FrameCount(), static_cast<int>(GifPicture::kMaxFrames));
}

}  // namespace
}  // namespace tolvek::test
