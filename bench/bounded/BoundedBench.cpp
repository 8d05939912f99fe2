// SPDX-License-Identifier: GPL-3.0-or-later
// Things files whose shape used to cost far more memory than their bytes, each read by the
// command-line tool in a process of its own (output to /dev/null): the peak resident memory of
// that process (getrusage of the child) against the file's size. Then a thing switch (a
// ThingStore load with a fresh ID from the listed things) in a file of two million tiny sections
// against the same switch in a file of ten, measured in turn, the median of the paired ratios.
// Targets: the peak at most three times the file, the listing of two million tiny sections
// within 2 s, the switch at most twice the one in the small file.
//
//   tolvek_bench_bounded [FOLDER] [--prt PROGRAM] [--only NAME]
// FOLDER holds the generated files (the temporary folder by default); PROGRAM is the tool to
// measure (the one built with this program by default). Every child runs under an address-space
// limit of 3 GB, so that a tool that needs more fails instead of taking the machine's memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/baselines/MeasuredRun.h"
#include "bench/baselines/Timing.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "model/ThingStore.h"
#include "rules/ThingIdentifiers.h"

extern char** environ;

namespace tolvek::bench {
namespace {

constexpr rlim_t kAddressLimit = 3'000'000'000;

// The tool under the address-space limit.
bench::MeasuredRun RunMeasured(const std::vector<std::string>& words) {
  return bench::RunMeasured(words, kAddressLimit);
}

void WriteFile(const std::string& name, const std::function<void(std::ofstream&)>& write) {
  if (std::filesystem::exists(name)) return;  // made by an earlier run
  std::ofstream out(name, std::ios::binary);
  write(out);
}

std::string FreshCopy(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  return to;
}

void WriteRepeated(std::ofstream& out, std::string_view piece, std::size_t bytes) {
  std::string block;
  while (block.size() < (1u << 20)) block.append(piece);
  for (std::size_t written = 0; written < bytes; written += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
  }
}

void WriteTinySections(std::ofstream& out, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "[t" + std::to_string(i) + "]\r\n";
  out << bytes;
}

struct Shape {
  std::string name;
  std::string file;
  std::vector<std::string> command;  // after the program, FILE standing for the file
  double withinMs = 0;               // the most the tool may take, 0 for no bound
};

// The tool ended as it does on such a file: 0, or 1 for a key or thing it did not find.
bool Ended(const bench::MeasuredRun& run) { return run.exitCode == 0 || run.exitCode == 1; }

void MemoryFigures(FigureReport& report, const std::string& folder, const std::string& prt, const std::string& only) {
  const std::string generated = folder + "/bounded-generated.prt";
  if (!std::filesystem::exists(generated)) GenerateThingsFile(generated, 10000, 1);
  const std::string blank = folder + "/bounded-blank-lines.prt";
  WriteFile(blank, [](std::ofstream& out) {
    out << "[s]\r\nName=n\r\n";
    WriteRepeated(out, "\r\n", 100u << 20);
    out << "Force=5\r\n";
  });
  const std::string bracketed = folder + "/bounded-section-lines.prt";
  WriteFile(bracketed, [](std::ofstream& out) { WriteRepeated(out, "[n]\n", 143u << 20); });
  const std::string tiny = folder + "/bounded-tiny-sections.prt";
  WriteFile(tiny, [](std::ofstream& out) { WriteTinySections(out, 2000000); });
  const std::string longValue = folder + "/bounded-long-value.prt";
  WriteFile(longValue, [](std::ofstream& out) {
    out << "[s]\r\nName=";
    WriteRepeated(out, "A", 1u << 30);
    out << "\r\nForce=5\r\n";
  });
  // A `set` writes to a copy made afresh for each run, so that every run makes the same change to
  // the same file as the first.
  const std::string generatedToSet = FreshCopy(generated, folder + "/bounded-generated-set.prt");
  const std::string blankToSet = FreshCopy(blank, folder + "/bounded-blank-lines-set.prt");
  const std::vector<Shape> shapes = {
      {"10,000 things with pictures: check", generated, {"check", "FILE"}},
      {"10,000 things with pictures: show", generated, {"show", "FILE", "thing05000"}},
      {"10,000 things with pictures: set", generatedToSet, {"set", "--quiet", "FILE", "thing05000", "Force", "7"}},
      {"one section, 100 MB of empty lines: get", blank, {"get", "FILE", "s", "Luck"}},
      {"one section, 100 MB of empty lines: set", blankToSet, {"set", "--quiet", "FILE", "s", "Luck", "7"}},
      {"143 MB of [n] lines: sections", bracketed, {"sections", "FILE"}},
      {"2 million tiny sections: check", tiny, {"check", "FILE"}},
      {"2 million tiny sections: sections", tiny, {"sections", "FILE"}, 2000},
      {"one 1 GiB value: show", longValue, {"show", "FILE", "s"}},
      {"one 1 GiB value: get", longValue, {"get", "FILE", "s", "Name"}},
  };
  for (const Shape& shape : shapes) {
    if (!only.empty() && shape.name.find(only) == std::string::npos) continue;
    std::vector<std::string> words = {prt};
    for (const std::string& word : shape.command) words.push_back(word == "FILE" ? shape.file : word);
    const double fileMb = static_cast<double>(std::filesystem::file_size(shape.file)) / (1 << 20);
    const bench::MeasuredRun run = RunMeasured(words);
    const double peakMb = static_cast<double>(run.peakKb) / 1024;
    std::printf("%s: file %.1f MB, peak resident %.1f MB, %.2f s, exit %d\n", shape.name.c_str(), fileMb, peakMb,
                run.ms / 1000, run.exitCode);
    char detail[64];
    std::snprintf(detail, sizeof detail, "%.1f / %.1f MB", peakMb, fileMb);
    report.Add({.name = "peak memory / file, " + shape.name,
                .values = Ended(run) ? std::vector<double>{peakMb / fileMb} : std::vector<double>{},
                .target = AtMost(3),
                .detail = detail});
    if (shape.withinMs > 0) {
      report.Add({.name = "time, " + shape.name,
                  .values = Ended(run) ? std::vector<double>{run.ms} : std::vector<double>{},
                  .unit = Unit::Milliseconds,
                  .target = AtMost(shape.withinMs)});
    }
  }
}

// A store on the file, listed as the window lists it, fresh IDs from the listed things' IDs.
class Window {
 public:
  explicit Window(const std::string& file) : store_(Hooks()) {
    store_.OpenThingsFile(file);
    identifiers_ = store_.ListThings();
  }
  double SwitchMs(const std::string& identifier) {
    const auto start = Clock::now();
    const LoadedThing loaded = store_.LoadThing(identifier);
    const double ms = Ms(start);
    if (loaded.thing.Identifier != identifier) std::exit(2);
    return ms;
  }

 private:
  ThingStoreHooks Hooks() {
    ThingStoreHooks hooks;
    hooks.NewThingID = [this] {
      return NewThingID(
          LocalTime{1, 0, 0, 0, 0}, [this](std::int32_t id) { return store_.IsListedThingID(id); },
          [](const RuleMessage&) {});
    };
    hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
    return hooks;
  }

  ThingStore store_;
  std::vector<std::string> identifiers_;
};

void SwitchFigure(FigureReport& report, const std::string& folder) {
  const std::string tiny = folder + "/bounded-tiny-sections.prt";
  WriteFile(tiny, [](std::ofstream& out) { WriteTinySections(out, 2000000); });
  const std::string ten = folder + "/bounded-ten-sections.prt";
  WriteFile(ten, [](std::ofstream& out) { WriteTinySections(out, 10); });
  const auto openStart = Clock::now();
  Window large(tiny);
  const double openMs = Ms(openStart);
  Window small(ten);
  // The first loads pay for the listed IDs once, as the window's first load after an open does.
  large.SwitchMs("t0");
  small.SwitchMs("t0");
  std::vector<double> ratios, largeMs, smallMs;
  for (int round = 0; round < 201; ++round) {
    const std::string far = round % 2 == 0 ? "t1999999" : "t1000000";
    const std::string near = round % 2 == 0 ? "t9" : "t5";
    double l = 0, s = 0;
    if (round % 2 == 0) {
      l = large.SwitchMs(far);
      s = small.SwitchMs(near);
    } else {
      s = small.SwitchMs(near);
      l = large.SwitchMs(far);
    }
    largeMs.push_back(l);
    smallMs.push_back(s);
    ratios.push_back(l / s);
  }
  std::printf("\nopen and list 2,000,000 tiny sections: %.1f ms\n", openMs);
  char detail[64];
  std::snprintf(detail, sizeof detail, "%.4f / %.4f ms", Median(largeMs), Median(smallMs));
  report.Add({.name = "thing switch, 2,000,000 sections / 10 sections",
              .values = ratios,
              .target = AtMost(2),
              .detail = detail});
}

}  // namespace
}  // namespace tolvek::bench

int main(int argc, char** argv) {
  std::string folder = std::filesystem::temp_directory_path().string();
  std::string prt = TOLVEK_PRT_PROGRAM;
  std::string only;
  bool memory = true, switching = true;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--prt" && i + 1 < argc) {
      prt = argv[++i];
    } else if (word == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (word == "--memory-only") {
      switching = false;
    } else if (word == "--switch-only") {
      memory = false;
    } else {
      folder = word;
    }
  }
  tolvek::bench::FigureReport report("bounded");
  if (memory) tolvek::bench::MemoryFigures(report, folder, prt, only);
  if (switching) tolvek::bench::SwitchFigure(report, folder);
  return report.ExitStatus();
}
