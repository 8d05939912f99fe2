// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh thing ID in a file whose listed things already hold every ID from the start value up:
// the worst case of the collision scan. "Rescan" is the rule that re-reads every listed ID after
// each collision, measured in the same run as the baseline; "NewThingID" reads each ID once.
// Reports how many times the one pass is faster than the rescan at each count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/baselines/BenchmarkTimes.h"
#include "bench/baselines/Figures.h"
#include "ini/IniFile.h"
#include "rules/ThingIdentifiers.h"

namespace {

using tolvek::ini::IniFile;

// Times two ways of finding a free ID against the same kind of file, in which count things hold
// the IDs from 16000 up without a gap. Each benchmark builds its own TakenIDs before its timed
// loop, so making and opening the file is not measured. BenchmarkTimes collects the runs under
// their registered names, and ReportFigures then looks them up by those names to form the ratios,
// so it must come after the run.
constexpr tolvek::LocalTime kAt16000{1, 0, 0, 5, 0};

struct TakenIDs {
  std::filesystem::path folder;
  std::vector<std::string> identifiers;
  std::unique_ptr<IniFile> file;

  explicit TakenIDs(int count) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
    // string.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    std::ofstream out(folder / "things.prt", std::ios::binary);
    for (int i = 0; i < count; ++i) {
      identifiers.push_back("thing" + std::to_string(i));
      out << "[" << identifiers.back() << "]\r\nName=x\r\nID=" << 16000 + i << "\r\nType=1\r\n";
    }
    // The text may still sit in the stream's buffer; it must reach the file before IniFile opens
    // it.
    out.close();
    file = std::make_unique<IniFile>((folder / "things.prt").string());
  }
  ~TakenIDs() {
    // The IniFile goes first, while its folder still exists.
    file.reset();
    std::filesystem::remove_all(folder);
  }
};

std::int32_t Rescan(std::int32_t start, const std::vector<std::string>& identifiers, IniFile& file) {
  std::int32_t id = start;
  // Every collision raises the ID by one and starts again from the first thing. With 100 things
  // the passes read 1, 2, ... 100 IDs, and a last pass of 100 finds 16100 free: 5150 reads in all.
  for (bool collided = true; collided;) {
    collided = false;
    for (const std::string& identifier : identifiers) {
      if (file.ReadInteger(identifier, "ID", 0) == id) {
        ++id;
        collided = true;
        break;
      }
    }
  }
  return id;
}

void BM_Rescan(benchmark::State& state) {
  TakenIDs taken(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Rescan(16000, taken.identifiers, *taken.file));
}

void BM_NewThingID(benchmark::State& state) {
  TakenIDs taken(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tolvek::NewThingID(kAt16000, taken.identifiers, taken.file.get(), nullptr));
  }
}

// Rescan stops at 1000 taken IDs, about 500 thousand reads a call; 10000 would take about 50
// million.
BENCHMARK(BM_Rescan)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewThingID)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ReportFigures(const tolvek::bench::BenchmarkTimes& times, tolvek::bench::FigureReport& report) {
  for (const char* count : {"100", "300", "1000"}) {
    const double rescan = times.Value(std::string("BM_Rescan/") + count);
    const double once = times.Value(std::string("BM_NewThingID/") + count);
    char detail[64];
    std::snprintf(detail, sizeof detail, "%.3f / %.3f ms", rescan * 1e3, once * 1e3);
    // A benchmark left out by a filter has no positive time; the empty list then stands for no
    // measurement and avoids a division by zero.
    report.Add({.name = std::string("rescanning after each collision / NewThingID's one pass, ") + count + " taken IDs",
                .values = rescan > 0 && once > 0 ? std::vector<double>{rescan / once} : std::vector<double>{},
                .detail = detail});
  }
  const double most = times.Value("BM_NewThingID/10000");
  report.Add({.name = "NewThingID, 10000 taken IDs",
              .values = most > 0 ? std::vector<double>{most * 1e3} : std::vector<double>{},
              .unit = tolvek::bench::Unit::Milliseconds});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  tolvek::bench::BenchmarkTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  benchmark::Shutdown();
  std::printf("\n");
  tolvek::bench::FigureReport report("thing-ids");
  ReportFigures(times, report);
  return report.ExitStatus();
}
