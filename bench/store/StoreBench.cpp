// SPDX-License-Identifier: GPL-3.0-or-later
// The thing store on generated things files of about 100 KB, 10 MB and 100 MB, and the save
// with the thing checks over 10,000 things, each against the baseline of one durable write of
// the same file measured in the same run. Prints the medians, and reports the ratios with the
// targets; exits with 1 when a target is missed.
//
//   tolvek_bench_store [FOLDER]    (FOLDER: where the files go; the system's temporary folder)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/baselines/Baselines.h"
#include "bench/baselines/Figures.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "model/ThingStore.h"
#include "rules/ThingChecks.h"
#include "rules/ThingIdentifiers.h"

namespace {

using Clock = std::chrono::steady_clock;
using tolvek::LoadedThing;
using tolvek::ThingStore;
using tolvek::bench::DurableWrite;
using tolvek::bench::EngineOpen;
using tolvek::bench::ReadWhole;

double MedianMs(int runs, const std::function<void()>& once) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    once();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Two operations run in turn, so that both meet the same state of the disk: the median of each,
// and the ratio second / first of every turn.
struct Alternating {
  double firstMs = 0;
  double secondMs = 0;
  std::vector<double> ratios;
};

Alternating AlternatingMediansMs(int runs, const std::function<void()>& first, const std::function<void()>& second) {
  std::vector<double> a;
  std::vector<double> b;
  Alternating result;
  for (int i = 0; i < runs; ++i) {
    a.push_back(MedianMs(1, first));
    b.push_back(MedianMs(1, second));
    result.ratios.push_back(b.back() / a.back());
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  result.firstMs = a[a.size() / 2];
  result.secondMs = b[b.size() / 2];
  return result;
}

// A store wired as the window wires it: fresh IDs from the rules over the listed things, a
// catalogue that never answers (the generated things all carry custom pictures).
struct WindowStore {
  std::vector<std::string> identifiers;
  ThingStore store;

  WindowStore(const std::string& fileName, bool realFreshIds)
      : store({[this, realFreshIds] {
                 return realFreshIds ? tolvek::NewThingID(tolvek::CurrentLocalTime(), identifiers, store.ThingsFile(),
                                                          [](const tolvek::RuleMessage&) {})
                                     : 16000;
               },
               [](std::int32_t) { return std::optional<std::string>(); },
               {}}) {
    store.SetTypeList({5, 2});
    store.OpenThingsFile(fileName);
    identifiers = store.ListThings();
  }
};

struct SizeFigures {
  std::string label;
  std::size_t bytes = 0;
  std::size_t things = 0;
  double baselineMs = 0;
  double switchMs = 0;
  std::vector<double> switchRatios;  // switch / durable write, turn by turn
  double loadMs = 0;
  double loadWithIdsMs = 0;
  // The same switch with a second link to the file, so that every store rewrites it in place
  // after a backup; with its own baseline, measured in turn with it. Zero when not measured.
  double inPlaceBaselineMs = 0;
  double inPlaceSwitchMs = 0;
  std::vector<double> inPlaceRatios;
};

std::size_t ThingsForBytes(const std::filesystem::path& folder, std::size_t targetBytes) {
  const auto probe = folder / "probe.prt";
  const auto sample = tolvek::bench::GenerateThingsFile(probe.string(), 200, 7);
  std::filesystem::remove(probe);
  return std::max<std::size_t>(1, targetBytes * 200 / sample.bytes);
}

SizeFigures MeasureSize(const std::filesystem::path& folder, const std::string& label, std::size_t targetBytes,
                        int runs, bool inPlaceToo) {
  SizeFigures figures;
  figures.label = label;
  const auto file = folder / (label + ".prt");
  const auto generated = tolvek::bench::GenerateThingsFile(file.string(), ThingsForBytes(folder, targetBytes), 42);
  figures.bytes = generated.bytes;
  figures.things = generated.identifiers.size();
  const std::string bytes = ReadWhole(file);

  const auto baselineFile = folder / (label + "-baseline.prt");
  WindowStore window(file.string(), true);
  const auto& ids = window.identifiers;
  std::size_t current = 0;
  LoadedThing loaded = window.store.LoadThing(ids[current]);
  int edit = 0;
  const Alternating switching = AlternatingMediansMs(
      runs, [&] { DurableWrite(baselineFile, bytes); },
      [&] {
        loaded.thing.Stats[2] = std::to_string(++edit);  // the user changed Force
        window.store.StoreThing(ids[current], loaded.thing);
        current = (current + ids.size() / 2 + 1) % ids.size();
        loaded = window.store.LoadThing(ids[current]);
      });
  figures.baselineMs = switching.firstMs;
  figures.switchMs = switching.secondMs;
  figures.switchRatios = switching.ratios;
  if (inPlaceToo) {
    const auto link = folder / (label + "-link.prt");
    std::filesystem::create_hard_link(file, link);
    const Alternating inPlace = AlternatingMediansMs(
        runs, [&] { DurableWrite(baselineFile, bytes); },
        [&] {
          loaded.thing.Stats[2] = std::to_string(++edit);
          window.store.StoreThing(ids[current], loaded.thing);
          current = (current + ids.size() / 2 + 1) % ids.size();
          loaded = window.store.LoadThing(ids[current]);
        });
    figures.inPlaceBaselineMs = inPlace.firstMs;
    figures.inPlaceSwitchMs = inPlace.secondMs;
    figures.inPlaceRatios = inPlace.ratios;
    std::filesystem::remove(link);
  }
  std::filesystem::remove(baselineFile);

  std::size_t next = 0;
  figures.loadWithIdsMs = MedianMs(101, [&] {
    window.store.LoadThing(ids[next]);
    next = (next + 7919) % ids.size();
  });
  WindowStore fixedIds(file.string(), false);
  figures.loadMs = MedianMs(1001, [&] {
    fixedIds.store.LoadThing(ids[next]);
    next = (next + 7919) % ids.size();
  });
  std::filesystem::remove(file);
  return figures;
}

struct CheckFigures {
  std::size_t bytes = 0;
  double baselineMs = 0;
  double saveMs = 0;
  std::vector<double> saveRatios;  // save / durable write, turn by turn
  double checksMs = 0;
  double checksEachReadMs = 0;  // every read checking the file for outside changes
};

CheckFigures MeasureSaveWithChecks(const std::filesystem::path& folder, std::size_t things, int runs) {
  CheckFigures figures;
  const auto file = folder / "checks.prt";
  figures.bytes = tolvek::bench::GenerateThingsFile(file.string(), things, 43).bytes;
  const std::string bytes = ReadWhole(file);
  const auto baselineFile = folder / "checks-baseline.prt";
  WindowStore window(file.string(), true);
  const std::string current = window.identifiers.back();
  LoadedThing loaded = window.store.LoadThing(current);
  std::size_t messages = 0;
  const auto count = [&messages](const tolvek::RuleMessage&) { ++messages; };
  int edit = 0;
  // As the window saves: store, flush, then the checks in one view of the file, their
  // messages collected to be shown afterwards.
  const Alternating saving = AlternatingMediansMs(
      runs, [&] { DurableWrite(baselineFile, bytes); },
      [&] {
        loaded.thing.Stats[2] = std::to_string(++edit);
        window.store.StoreThing(current, loaded.thing);
        window.store.FlushThingsFile();
        window.store.ReadOneView(
            [&] { tolvek::CheckAllThings(*window.store.ThingsFile(), window.identifiers, count); });
      });
  figures.baselineMs = saving.firstMs;
  figures.saveMs = saving.secondMs;
  figures.saveRatios = saving.ratios;
  std::filesystem::remove(baselineFile);
  figures.checksMs = MedianMs(runs, [&] {
    window.store.ReadOneView([&] { tolvek::CheckAllThings(*window.store.ThingsFile(), window.identifiers, count); });
  });
  figures.checksEachReadMs =
      MedianMs(runs, [&] { tolvek::CheckAllThings(*window.store.ThingsFile(), window.identifiers, count); });
  std::filesystem::remove(file);
  return figures;
}

std::string Detail(double operationMs, double baselineMs) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f / %.2f ms", operationMs, baselineMs);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::filesystem::path base =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tolvek-store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + base.string());
    const std::filesystem::path folder = pattern;
    // The backups of the rewrites in place go here rather than into the user's cache folder.
    ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);

    std::vector<SizeFigures> sizes;
    sizes.push_back(MeasureSize(folder, "100KB", 100u * 1000u, 51, true));
    sizes.push_back(MeasureSize(folder, "10MB", 10u * 1000u * 1000u, 21, true));
    sizes.push_back(MeasureSize(folder, "100MB", 100u * 1000u * 1000u, 15, false));
    const CheckFigures checks = MeasureSaveWithChecks(folder, 10000, 9);
    std::filesystem::remove_all(folder);

    std::printf("%-6s %12s %7s %12s %12s %12s %14s\n", "file", "bytes", "things", "baseline ms", "switch ms", "load ms",
                "load+IDs ms");
    for (const auto& s : sizes) {
      std::printf("%-6s %12zu %7zu %12.2f %12.2f %12.4f %14.4f\n", s.label.c_str(), s.bytes, s.things, s.baselineMs,
                  s.switchMs, s.loadMs, s.loadWithIdsMs);
    }
    std::printf(
        "checks alone over 10,000 things (%zu bytes): %.2f ms in one view, %.2f ms with every read checking "
        "the file\n",
        checks.bytes, checks.checksMs, checks.checksEachReadMs);

    using tolvek::bench::AtMost;
    tolvek::bench::FigureReport report("store");
    for (const auto& s : sizes) {
      report.Add({.name = "switch, " + s.label + " file / one durable write of it",
                  .values = s.switchRatios,
                  .target = AtMost(1.3),
                  .detail = Detail(s.switchMs, s.baselineMs)});
    }
    for (const auto& s : sizes) {
      if (s.inPlaceRatios.empty()) continue;
      report.Add({.name = "switch rewriting the file in place (a second link), " + s.label + " / one durable write",
                  .values = s.inPlaceRatios,
                  .detail = Detail(s.inPlaceSwitchMs, s.inPlaceBaselineMs)});
    }
    report.Add({.name = "load, 100MB file / 100KB file",
                .values = {sizes.back().loadMs / sizes.front().loadMs},
                .target = AtMost(1.5),
                .detail = Detail(sizes.back().loadMs, sizes.front().loadMs)});
    report.Add({.name = "save with the checks over 10,000 things / one durable write",
                .values = checks.saveRatios,
                .target = AtMost(1.5),
                .detail = Detail(checks.saveMs, checks.baselineMs)});
    return report.ExitStatus();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolvek_bench_store: %s\n", error.what());
    return 2;
  }
}
