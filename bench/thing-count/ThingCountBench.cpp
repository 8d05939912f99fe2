// SPDX-License-Identifier: GPL-3.0-or-later
// What must not grow with the number of things, each against a baseline measured in the same run:
//   tolvek-prt check of 50,000 small things, of 10,000 things with pictures and of 2,000,000 tiny
//   sections against a one-pass reference checker; sections of the tiny sections against a
//   one-pass reader printing the same names; set of one key in each file against dd writing its
//   bytes with conv=fsync (all as processes of their own, output to /dev/null);
//   entering a thing with a 59 MB picture (its first load from an open file) against decoding
//   its hexadecimal chunks and its first frame alone; leaving it unchanged (no write).
//
//   tolvek_bench_thing_count [--prt PROGRAM] [FOLDER] [ROUNDS]   (FOLDER: where the files go; the
//                                                                 temporary folder)
//   tolvek_bench_thing_count --picture-only [ROUNDS]
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/baselines/FreshBytes.h"
#include "bench/baselines/OnePassReader.h"
#include "bench/baselines/Timing.h"
#include "bench/thing-count/LargePicture.h"
#include "bench/thing-count/ReferenceChecker.h"
#include "bench/thing-count/ToolFigures.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "ini/HexChunks.h"
#include "model/StatTable.h"
#include "model/ThingStore.h"

namespace tolvek::bench {
namespace {

// This benchmark's figures, reported as they are measured.
FigureReport& Figures() {
  static FigureReport report("thing-count");
  return report;
}

// 50,000 things of every key but no picture, a few with a positive anti-stat or a stat missing.
void WriteSmallThings(const std::string& fileName, int things) {
  // The fixed seed gives the same file on each run, so figures from different runs can be
  // compared.
  std::mt19937 random(7);
  std::string text;
  for (int i = 0; i < things; ++i) {
    text += "[thing" + std::to_string(i) + "]\r\nName=\xC2\xE5\xF9\xFC " + std::to_string(i) +
            "\r\nID=" + std::to_string(16000 + i) + "\r\nType=5\r\n";
    for (std::size_t s = 0; s < kStatCount; ++s) {
      // Things 0, 97, 194 and so on lack the stat at index 9: 516 of 50,000, which makes the
      // checker report incomplete things.
      const bool missing = i % 97 == 0 && s == 9;
      if (missing) continue;
      const bool anti = kStats[s].group == StatGroup::AntiAmulets || kStats[s].group == StatGroup::AntiSkills;
      // Things 0, 89, 178 and so on get 3 in their anti-stats, which draws the warnings. In the
      // others these stats lie between -19 and 0, so they draw none. Ordinary stats lie between 0
      // and 49.
      const int value = anti ? (i % 89 == 0 ? 3 : -static_cast<int>(random() % 20)) : static_cast<int>(random() % 50);
      text += std::string(kStats[s].key) + "=" + std::to_string(value) + "\r\n";
    }
    text += "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
  }
  // The temporary stream closes at the end of this statement, so the file is complete when its
  // size is taken or a child opens it.
  std::ofstream(fileName, std::ios::binary) << text;
}

// Sections of a section line alone ("[t123]"), with no key.
void WriteTinySections(const std::string& fileName, int sections) {
  std::string text;
  text.reserve(static_cast<std::size_t>(sections) * 12);
  for (int i = 0; i < sections; ++i) text += "[t" + std::to_string(i) + "]\r\n";
  std::ofstream(fileName, std::ios::binary) << text;
}

// A GIF of about `bytes` bytes: frames of 1024 x 1024 pixels of noise, which LZW cannot shrink.
bool FirstFrameDecodes(const std::string& bytes) {
  // fromRawData does not copy, so the baseline pays for no second copy of the picture; bytes must
  // outlive the buffer and the reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage frame;
  // One read decodes one frame; the later frames are left alone.
  return reader.read(&frame);
}

ThingStoreHooks Hooks() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 16000; };
  hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
  return hooks;
}

// The window's load: the section kept for the next store, the picture's bytes the picture's alone.
LoadedThing EnterAsTheWindowDoes(ThingStore& store) {
  return store.LoadThing("large", ThingStore::SectionCopy::Kept, ThingStore::PictureCopy::Left);
}

// The word struct is needed wherever the type is named, because the function stat hides the type
// of the same name.
struct stat StatOf(const std::string& fileName) {
  struct stat st {};
  ::stat(fileName.c_str(), &st);
  return st;
}

void LargePictureFigures(const std::string& folder, int rounds) {
  const std::string gif = LargeGif(59u << 20);
  const std::string file = folder + "/large-picture.prt";
  WriteLargePictureThings(file, gif);
  const std::string hex = ini::HexFromBytes(gif);
  std::vector<double> enterMs, baseMs, ratios;
  int frames = 0;
  for (int round = 0; round < rounds; ++round) {
    ThingStore store(Hooks());
    store.OpenThingsFile(file);
    store.ListThings();  // the file read and indexed, as the window has it when a thing is entered
    double enter = 0, base = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn + round) % 2 == 0) {
        const LoadedThing loaded = EnterAsTheWindowDoes(store);
        enter = Ms(start);
        frames = loaded.Picture.FrameCount();
      } else {
        std::string bytes;
        ini::AppendBytesFromHex(hex, bytes);
        if (!FirstFrameDecodes(bytes)) std::printf("the first frame does not decode\n");
        base = Ms(start);
      }
    }
    enterMs.push_back(enter);
    baseMs.push_back(base);
    ratios.push_back(enter / base);
  }
  std::printf(
      "entering a thing with a %.1f MB picture (%d frames): %.1f ms; hex to bytes and the first frame %.1f ms; ratio "
      "%.2f (target <= 1.5)\n",
      static_cast<double>(gif.size()) / 1e6, frames, Median(enterMs), Median(baseMs), Median(ratios));
  Figures().Add({.name = "entering a thing with a large picture / its hexadecimal to bytes and the first frame",
                 .values = ratios,
                 .target = AtMost(1.5)});

  ThingStore store(Hooks());
  store.OpenThingsFile(file);
  const LoadedThing loaded = EnterAsTheWindowDoes(store);
  // The window stores the picture object's bytes, or the thing's when the picture holds none.
  Thing shown = loaded.thing;
  if (!loaded.Picture.IsEmpty()) shown.Picture = loaded.Picture.Bytes();
  const struct stat before = StatOf(file);
  const auto start = Clock::now();
  store.StoreThing("large", shown, loaded.SectionOnLoad);
  store.FlushThingsFile();
  const double leave = Ms(start);
  const struct stat after = StatOf(file);
  const bool untouched = before.st_ino == after.st_ino && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
                         before.st_mtim.tv_sec == after.st_mtim.tv_sec && before.st_size == after.st_size;
  std::printf("storing it back unchanged through the store: %.1f ms; the file %s\n", leave,
              untouched ? "was not written" : "WAS WRITTEN");
  Figures().Add({.name = "writes of the file when that thing is stored back unchanged",
                 .values = {untouched ? 0.0 : 1.0},
                 .unit = Unit::Count,
                 .target = AtMost(0)});
}

}  // namespace
}  // namespace tolvek::bench

int main(int argc, char** argv) {
  using namespace tolvek::bench;
  if (argc == 3 && std::string(argv[1]) == "--reference-check") {
    std::string output;
    const int code = ReferenceCheck(argv[2], output);
    std::fwrite(output.data(), 1, output.size(), stdout);
    return code;
  }
  if (argc == 3 && std::string(argv[1]) == "--one-pass-sections") {
    const FreshBytes bytes(argv[2]);
    std::string output;
    AppendSectionNames(bytes.View(), output);
    std::fwrite(output.data(), 1, output.size(), stdout);
    return 0;
  }
  QCoreApplication application(argc, argv);
  if (argc >= 2 && std::string(argv[1]) == "--picture-only") {
    const std::string folder =
        std::filesystem::temp_directory_path().string() + "/tolvek-bench-picture-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    LargePictureFigures(folder, argc > 2 ? std::atoi(argv[2]) : 9);
    std::filesystem::remove_all(folder);
    return Figures().ExitStatus();
  }
  Programs programs{TOLVEK_PRT_PROGRAM, std::filesystem::canonical("/proc/self/exe").string(), {}, 9};
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() >= 2 && words[0] == "--prt") {
    programs.prt = words[1];
    words.erase(words.begin(), words.begin() + 2);
  }
  const std::string base = !words.empty() ? words[0] : std::filesystem::temp_directory_path().string();
  if (words.size() > 1) programs.rounds = std::atoi(words[1].c_str());
  const std::string folder = base + "/tolvek-bench-thing-count-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  programs.folder = folder;
  programs.report = &Figures();

  const std::string small = folder + "/small-things.prt";
  WriteSmallThings(small, 50000);
  std::printf("50,000 small things: %ju bytes\n", static_cast<std::uintmax_t>(std::filesystem::file_size(small)));
  CheckFigure(programs, "50,000 small things", small, 1.5);
  SetFigure(programs, "50,000 small things", small, "thing25000", "Force", 1.3);

  const std::string pictures = folder + "/things-with-pictures.prt";
  const GeneratedThings generated = GenerateThingsFile(pictures, 10000, 1);
  std::printf("10,000 things with pictures: %zu bytes\n", generated.bytes);
  CheckFigure(programs, "10,000 things with pictures", pictures, 1.5);
  SetFigure(programs, "10,000 things with pictures", pictures, "thing05000", "Force", 1.3);

  const std::string tiny = folder + "/tiny-sections.prt";
  WriteTinySections(tiny, 2000000);
  std::printf("2,000,000 tiny sections: %ju bytes\n", static_cast<std::uintmax_t>(std::filesystem::file_size(tiny)));
  CheckFigure(programs, "2,000,000 tiny sections", tiny, 2);
  SectionsFigure(programs, "2,000,000 tiny sections", tiny, 2);
  SetFigure(programs, "2,000,000 tiny sections", tiny, "t1000000", "Force", 1.3);

  LargePictureFigures(folder, programs.rounds);
  std::filesystem::remove_all(folder);
  return Figures().ExitStatus();
}
