// What must not grow with the number of things, each against a baseline measured in the same run:
//   tolvek-prt check of 50,000 small things, and of 10,000 things with pictures, against a
//   one-pass reference checker (both as processes of their own, output to /dev/null);
//   entering a thing with a 59 MB picture (its first load from an open file) against decoding
//   its hexadecimal chunks and its first frame alone; leaving it unchanged (no write).
//
//   tolvek_bench_thing_count [FOLDER] [ROUNDS]   (FOLDER: where the files go; the temporary folder)
//   tolvek_bench_thing_count --picture-only [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "bench/baselines/Timing.h"
#include "bench/thing-count/LargePicture.h"
#include "bench/thing-count/ReferenceChecker.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "ini/HexChunks.h"
#include "model/StatTable.h"
#include "model/ThingStore.h"

extern char** environ;

namespace tolvek::bench {
namespace {

// This benchmark's figures, reported as they are measured.
FigureReport& Figures() {
  static FigureReport report("thing-count");
  return report;
}

// Runs the program with its output to the file (or /dev/null); returns the exit code.
int RunProgram(const std::vector<std::string>& words, const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 50,000 things of every key but no picture, a few with a positive anti-stat or a stat missing.
void WriteSmallThings(const std::string& fileName, int things) {
  std::mt19937 random(7);
  std::string text;
  for (int i = 0; i < things; ++i) {
    text += "[thing" + std::to_string(i) + "]\r\nName=\xC2\xE5\xF9\xFC " + std::to_string(i) +
            "\r\nID=" + std::to_string(16000 + i) + "\r\nType=5\r\n";
    for (std::size_t s = 0; s < kStatCount; ++s) {
      const bool missing = i % 97 == 0 && s == 9;
      if (missing) continue;
      const bool anti = kStats[s].group == StatGroup::AntiAmulets || kStats[s].group == StatGroup::AntiSkills;
      const int value = anti ? (i % 89 == 0 ? 3 : -static_cast<int>(random() % 20)) : static_cast<int>(random() % 50);
      text += std::string(kStats[s].key) + "=" + std::to_string(value) + "\r\n";
    }
    text += "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
  }
  std::ofstream(fileName, std::ios::binary) << text;
}

void CheckFigure(const char* what, const std::string& self, const std::string& prt, const std::string& file,
                 const std::string& folder, int rounds) {
  const std::string ours = folder + "/check-ours.txt";
  const std::string theirs = folder + "/check-reference.txt";
  const int ourCode = RunProgram({prt, "check", file}, ours);
  const int referenceCode = RunProgram({self, "--reference-check", file}, theirs);
  const bool same = ourCode == referenceCode && ReadAll(ours) == ReadAll(theirs);
  std::vector<double> ratios, ourMs, referenceMs;
  for (int round = 0; round < rounds; ++round) {
    double a = 0, b = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn + round) % 2 == 0) {
        RunProgram({prt, "check", file});
        a = Ms(start);
      } else {
        RunProgram({self, "--reference-check", file});
        b = Ms(start);
      }
    }
    ourMs.push_back(a);
    referenceMs.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf(
      "check, %s: %.1f ms; reference checker %.1f ms; ratio %.2f (target <= 1.5); same output and exit code: %s\n",
      what, Median(ourMs), Median(referenceMs), Median(ratios), same ? "yes" : "NO");
  Figures().Add({.name = std::string("tolvek-prt check, ") + what + " / the one-pass reference checker",
                 .values = same ? ratios : std::vector<double>{},
                 .target = AtMost(1.5)});
}

// A GIF of about `bytes` bytes: frames of 1024 x 1024 pixels of noise, which LZW cannot shrink.
bool FirstFrameDecodes(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage frame;
  return reader.read(&frame);
}

ThingStoreHooks Hooks() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 16000; };
  hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
  return hooks;
}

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
        const LoadedThing loaded = store.LoadThing("large");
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
  const LoadedThing loaded = store.LoadThing("large");
  const struct stat before = StatOf(file);
  const auto start = Clock::now();
  store.StoreThing("large", loaded.thing, loaded.SectionOnLoad);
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
  QCoreApplication application(argc, argv);
  if (argc >= 2 && std::string(argv[1]) == "--picture-only") {
    const std::string folder =
        std::filesystem::temp_directory_path().string() + "/tolvek-bench-picture-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    LargePictureFigures(folder, argc > 2 ? std::atoi(argv[2]) : 9);
    std::filesystem::remove_all(folder);
    return Figures().ExitStatus();
  }
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const std::string base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
  const std::string folder = base + "/tolvek-bench-thing-count-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);

  const std::string small = folder + "/small-things.prt";
  WriteSmallThings(small, 50000);
  std::printf("50,000 small things: %ju bytes\n", static_cast<std::uintmax_t>(std::filesystem::file_size(small)));
  CheckFigure("50,000 small things", self, TOLVEK_PRT_PROGRAM, small, folder, rounds);

  const std::string pictures = folder + "/things-with-pictures.prt";
  const GeneratedThings generated = GenerateThingsFile(pictures, 10000, 1);
  std::printf("10,000 things with pictures: %zu bytes\n", generated.bytes);
  CheckFigure("10,000 things with pictures", self, TOLVEK_PRT_PROGRAM, pictures, folder, rounds);

  LargePictureFigures(folder, rounds);
  std::filesystem::remove_all(folder);
  return Figures().ExitStatus();
}
