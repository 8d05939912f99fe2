// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile pictures in the window: each case runs the window in a process of its own under a
// memory limit and a deadline (tests/ui/PictureLoadChild.cpp), and must end with a bounded
// answer: resident memory well under the limit, an event loop that answers while the work goes
// on, and a picture shown (its first frame, its animation or a placeholder), never a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/Sanitizers.h"
#include "tests/ui/UiSamples.h"
#include "tools/demo-art/GifWriter.h"

namespace tolvek::test {
namespace {

// AddressSanitizer cannot run under an address-space limit, pads and quarantines every
// allocation and slows every decode: the window must still answer, without a fault.
constexpr bool kMeasures = !kAddressSanitizer;

constexpr int kType = 5;
constexpr std::size_t kMemoryLimit = 3'000'000'000;
constexpr long kPeakLimitKb = 600 * 1024;

struct PictureCase {
  const char* name;
  // Writes the case's files into the folder and sets the child's action and its argument.
  std::function<void(const QDir& folder, std::string& action, std::string& argument)> make;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

void WriteBytes(const QString& fileName, const std::string& bytes) {
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// A GIF of 2048 x 2048 frames of 16-colour noise, close to the catalogue's 64 MB cap.
std::string NoiseGifNear60MB() {
  art::GifAnimation gif;
  gif.width = 2048;
  gif.height = 2048;
  for (int i = 0; i < 16; ++i) gif.palette.push_back({static_cast<std::uint8_t>(i * 16 + 15), 0, 0});  // none black
  std::mt19937 random(7);
  for (int f = 0; f < 24; ++f) {
    art::GifFrame frame;
    frame.pixels.resize(std::size_t{2048} * 2048);
    for (std::uint8_t& pixel : frame.pixels) pixel = static_cast<std::uint8_t>(random() & 15);
    gif.frames.push_back(std::move(frame));
  }
  return art::EncodeGif(gif);
}

std::map<std::string, std::string> ReportOf(const std::string& out) {
  std::map<std::string, std::string> report;
  std::istringstream lines(out);
  std::string key, value;
  while (lines >> key && std::getline(lines, value)) report[key] = value.substr(value.find_first_not_of(' '));
  return report;
}

bool IsSolidGifColour(const std::string& text) {
  const auto colour = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
  for (int frame = 0; frame < 7; ++frame) {
    if (SolidGifColour(frame) == colour) return true;
  }
  return false;
}

const PictureCase kCases[] = {
    {"ACustomPictureOf16FramesOf4096x4096",
     [](const QDir& folder, std::string& action, std::string& argument) {
       WriteCatalogue(folder.filePath("db.sqlite").toStdString(), {{kType, "Оружие"}}, {});
       WriteBytes(folder.filePath("huge.gif"), LargeSolidGif(4096, 16));
       action = "custom";
       argument = folder.filePath("huge.gif").toStdString();
     }},
    {"EightSuchPicturesAsOneTypesStockPictures",
     [](const QDir& folder, std::string& action, std::string& argument) {
       const std::string huge = LargeSolidGif(4096, 16);
       std::vector<CatalogueRow> rows;
       for (int i = 0; i < 8; ++i) rows.push_back({100 + i, kType, huge, i * 10, i * 10});
       WriteCatalogue(folder.filePath("db.sqlite").toStdString(), {{kType, "Оружие"}}, rows);
       action = "type";
       argument = std::to_string(kType);
     }},
    {"StoredPicturesOf60MBForOneType",
     [](const QDir& folder, std::string& action, std::string& argument) {
       const std::string big = NoiseGifNear60MB();
       ASSERT_GT(big.size(), 50u << 20);
       ASSERT_LT(big.size(), 64u << 20);
       std::vector<CatalogueRow> rows;
       for (int i = 0; i < 4; ++i) rows.push_back({100 + i, kType, big, i * 60, i * 60});
       WriteCatalogue(folder.filePath("db.sqlite").toStdString(), {{kType, "Оружие"}}, rows);
       action = "type";
       argument = std::to_string(kType);
     }},
};

class BoundedPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BoundedPictures, TheWindowStaysResponsiveInBoundedMemoryAndShowsAPicture) {
  QTemporaryDir scratch(QDir::current().filePath("bounded-pictures-XXXXXX"));
  ASSERT_TRUE(scratch.isValid());
  const QDir folder(scratch.path());
  std::string action, argument;
  GetParam().make(folder, action, argument);
  if (HasFatalFailure()) return;

  const ChildResult child =
      RunProgram({TOLVEK_PICTURE_LOAD_CHILD, folder.filePath("db.sqlite").toStdString(), "4", action, argument},
                 ChildOptions().WithMemoryLimit(kMeasures ? kMemoryLimit : 0).WithTimeLimit(std::chrono::seconds(120)));
  ASSERT_TRUE(child.Exited(0)) << "timed out " << child.timedOut << ", signal " << child.signal << ", exit "
                               << child.exitCode << "\n"
                               << child.out << child.err;
  std::map<std::string, std::string> report = ReportOf(child.out);
  std::printf("%s: %s", GetParam().name, child.out.c_str());
  EXPECT_EQ(report.count("error"), 0u) << report["error"];
  if (!kMeasures) return;
  EXPECT_LT(std::stol(report["peak_rss_kb"]), kPeakLimitKb);
  // The catalogue read runs on a worker and the pictures decode off the event loop: the window's
  // timers keep firing while that work is under way. How long its stalls are is the benchmark's.
  EXPECT_GE(std::stol(report["ticks_while_working"]), 2) << "the event loop waited for the work";
  EXPECT_GE(std::stol(report["first_paint_ms"]), 0) << "the window never painted";
  if (action == "custom") {
    EXPECT_TRUE(IsSolidGifColour(report["thing_picture"])) << report["thing_picture"];
  } else {
    EXPECT_NE(report["gallery"], "0x000000") << "the gallery is black";
  }
}

INSTANTIATE_TEST_SUITE_P(HostilePictures, BoundedPictures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

}  // namespace
}  // namespace tolvek::test
