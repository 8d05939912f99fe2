// SPDX-License-Identifier: GPL-3.0-or-later
// The things file engine on a file of 10,000 things (about 115 MB), against plain file I/O
// measured in the same run. The figures, ratios against the baselines, are reported at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/baselines/BenchmarkTimes.h"
#include "bench/baselines/Figures.h"
#include "bench/baselines/Timing.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "ini/HexChunks.h"
#include "ini/IniFile.h"
#include "model/StatTable.h"

namespace {

using tolvek::bench::Median;

using tolvek::ini::IniFile;

struct Workspace {
  std::filesystem::path folder;
  std::string large;
  std::string medium;
  std::string small;
  tolvek::bench::GeneratedThings largeThings;
  tolvek::bench::GeneratedThings mediumThings;
  tolvek::bench::GeneratedThings smallThings;
  // The ratios of the rounds that run in turn, by benchmark and ratio: "BM_DurableRounds:store/write".
  std::map<std::string, std::vector<double>> rounds;
};
// Points at a local of main and is set before the benchmarks run; the benchmark functions get only
// a State, so they reach the files through it.
Workspace* workspace = nullptr;

struct Bytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// The plain way to get a file into memory: one buffer of its size, filled by read().
Bytes ReadAllBytes(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("open " + name);
  struct stat st {};
  ::fstat(fd, &st);
  // The array is left uninitialised, so the baseline does not pay for zeroing memory that read()
  // overwrites.
  Bytes bytes{std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(st.st_size)),
              static_cast<std::size_t>(st.st_size)};
  std::size_t done = 0;
  // read() may deliver less than asked, so the loop goes on from done. A result of 0 before the
  // size is reached means the file has become shorter, and counts as a failure like -1.
  while (done < bytes.size) {
    const ssize_t got = ::read(fd, bytes.data.get() + done, bytes.size - done);
    if (got <= 0) throw std::runtime_error("read " + name);
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

// The plain durable write: the bytes once to a new file, synced.
void WriteDurably(const Bytes& bytes, const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::size_t done = 0;
  while (done < bytes.size) {
    const ssize_t written = ::write(fd, bytes.data.get() + done, bytes.size - done);
    if (written <= 0) throw std::runtime_error("write " + name);
    done += static_cast<std::size_t>(written);
  }
  ::fsync(fd);
  ::close(fd);
}

// What any atomic replacement costs at least: the durable write to a fresh file, renamed over
// the previous version (which the file system then frees), and the folder synced.
void ReplaceDurably(const Bytes& bytes, const std::string& name) {
  WriteDurably(bytes, name + ".new");
  ::rename((name + ".new").c_str(), name.c_str());
  // The rename changes the folder's entries, which need a sync of their own to be durable. It is
  // the workspace folder that is synced, so name must lie directly in it.
  const int folder = ::open(workspace->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(folder);
  ::close(folder);
}

// One thing's 35 keys (Name, ID, Type, 28 stats, ImageID, ImageNum, two chunks) as one group,
// then UpdateFile. Every round writes other values, so every round replaces the file.
void StoreThing(IniFile& file, const std::string& section, int round) {
  const std::string picture(1000, static_cast<char>(round));
  file.WriteGroup([&] {
    file.WriteString(section, "Name", "Round " + std::to_string(round));
    file.WriteInteger(section, "ID", round);
    file.WriteInteger(section, "Type", round % 10);
    for (const auto& stat : tolvek::kStats) file.WriteString(section, stat.key, std::to_string(round % 13));
    file.WriteInteger(section, "ImageID", 0);
    // ImageNum and the loop below take their count from the same call, so the number stored
    // matches the chunks written.
    file.WriteInteger(section, "ImageNum", static_cast<std::int32_t>(tolvek::ini::PictureChunkCount(picture.size())));
    for (std::size_t i = 0; i < tolvek::ini::PictureChunkCount(picture.size()); ++i) {
      file.WriteBinaryStream(section, tolvek::ini::PictureChunkKey(i), tolvek::ini::PictureChunk(picture, i));
    }
  });
  file.UpdateFile();
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BaselineReadBytes(benchmark::State& state) {
  for (auto _ : state) {
    Bytes bytes = ReadAllBytes(workspace->large);
    benchmark::DoNotOptimize(bytes.data.get());
  }
}

void BM_OpenAndIndex(benchmark::State& state) {
  for (auto _ : state) {
    IniFile file(workspace->large);
    // The generated names all begin with "thing", so this one is not found. Asking brings any
    // indexing left until first use into the measured time.
    benchmark::DoNotOptimize(file.SectionExists("absent"));
  }
}

void BM_ReadSections(benchmark::State& state) {
  IniFile file(workspace->large);
  std::vector<std::string> list;
  file.ReadSections(list);
  for (auto _ : state) {
    file.ReadSections(list);
    benchmark::DoNotOptimize(list.data());
  }
}

// Every thing's ID once, on a freshly opened file: the first use of each section splits it.
void BM_ReadEveryID(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto file = std::make_unique<IniFile>(workspace->large);
    // Asked while the clock is stopped, so that work done at the first use of the file as a whole
    // stays out of the result.
    file->SectionExists("absent");
    state.ResumeTiming();
    std::int64_t sum = 0;
    for (const auto& identifier : workspace->largeThings.identifiers) sum += file->ReadInteger(identifier, "ID", 0);
    benchmark::DoNotOptimize(sum);
    // Freeing the file is kept out of the time as well. The clock has to run again before the
    // iteration ends, as the loop expects.
    state.PauseTiming();
    file.reset();
    state.ResumeTiming();
  }
}

// The store of one thing and the two durable baselines, taken in turn in every round (in a
// rotating order), so that a busy disk weighs on all three alike. The medians are counters.
void BM_DurableRounds(benchmark::State& state) {
  const Bytes bytes = ReadAllBytes(workspace->large);
  const std::string written = (workspace->folder / "written.prt").string();
  const std::string replaced = (workspace->folder / "replaced.prt").string();
  const std::string stored = (workspace->folder / "stored.prt").string();
  WriteDurably(bytes, replaced);
  WriteDurably(bytes, stored);
  IniFile file(stored);
  const auto& identifiers = workspace->largeThings.identifiers;
  const std::string& section = identifiers[identifiers.size() / 2];
  file.SectionExists(section);
  std::vector<double> write, replace, store, storeVsWrite, storeVsReplace;
  int round = 0;
  for (auto _ : state) {
    double w = 0, r = 0, s = 0;
    for (int step = 0; step < 3; ++step) {
      switch ((round + step) % 3) {
        case 0:
          w = Seconds([&] { WriteDurably(bytes, written); });
          ::unlink(written.c_str());
          break;
        case 1: r = Seconds([&] { ReplaceDurably(bytes, replaced); }); break;
        default: s = Seconds([&] { StoreThing(file, section, round); }); break;
      }
    }
    ++round;
    write.push_back(w);
    replace.push_back(r);
    store.push_back(s);
    storeVsWrite.push_back(s / w);
    storeVsReplace.push_back(s / r);
  }
  state.counters["write_ms"] = Median(write) * 1e3;
  state.counters["replace_ms"] = Median(replace) * 1e3;
  state.counters["store_ms"] = Median(store) * 1e3;
  state.counters["store/write"] = Median(storeVsWrite);
  state.counters["store/replace"] = Median(storeVsReplace);
  workspace->rounds["BM_DurableRounds:store/write"] = storeVsWrite;
  workspace->rounds["BM_DurableRounds:store/replace"] = storeVsReplace;
  std::filesystem::remove(replaced);
  std::filesystem::remove(stored);
}

// A store into a file with a second link, which is rewritten in place to keep it (the backup of
// the bytes it changes and its manifest made durable first, and both removed durably at the end),
// and the plain durable write of the same bytes, in turn in every round. The thing stored is the
// middle one, or with range(0) == 0 the first, whose change moves every byte after it.
void BM_InPlaceRounds(benchmark::State& state) {
  const Bytes bytes = ReadAllBytes(workspace->medium);
  const std::string written = (workspace->folder / "written-medium.prt").string();
  const std::string linked = (workspace->folder / "linked.prt").string();
  const std::string secondLink = (workspace->folder / "second-link.prt").string();
  WriteDurably(bytes, linked);
  std::filesystem::create_hard_link(linked, secondLink);
  // The backups on the same disk as the file, as in a home folder that holds both.
  ::setenv("XDG_CACHE_HOME", (workspace->folder / "cache").c_str(), 1);
  IniFile file(linked);
  const auto& identifiers = workspace->mediumThings.identifiers;
  const std::string& section = identifiers[state.range(0) == 0 ? 0 : identifiers.size() / 2];
  file.SectionExists(section);
  std::vector<double> write, inPlace, ratios;
  int round = 0;
  for (auto _ : state) {
    double w = 0, r = 0;
    for (int step = 0; step < 2; ++step) {
      if ((round + step) % 2 == 0) {
        w = Seconds([&] { WriteDurably(bytes, written); });
        ::unlink(written.c_str());
      } else {
        r = Seconds([&] { StoreThing(file, section, round); });
      }
    }
    ++round;
    write.push_back(w);
    inPlace.push_back(r);
    ratios.push_back(r / w);
  }
  state.counters["write_ms"] = Median(write) * 1e3;
  state.counters["in_place_ms"] = Median(inPlace) * 1e3;
  state.counters["in_place/write"] = Median(ratios);
  workspace->rounds["BM_InPlaceRounds/" + std::to_string(state.range(0)) + ":in_place/write"] = ratios;
  std::filesystem::remove(linked);
  std::filesystem::remove(secondLink);
}

// One ReadString, taking the first `count` things in turn, once every section has been used.
void Lookup(benchmark::State& state, const std::string& name, const std::vector<std::string>& allIdentifiers,
            std::size_t count) {
  // count must be at least 1 and at most the number of identifiers: the loop reads identifiers[0]
  // before it checks for the end.
  const std::vector<std::string> identifiers(allIdentifiers.begin(),
                                             allIdentifiers.begin() + static_cast<std::ptrdiff_t>(count));
  IniFile file(name);
  // All sections are used once, not just the count looked up, so lookups of a few things and of
  // every thing start from a file in the same state.
  for (const auto& identifier : allIdentifiers) file.ReadString(identifier, "Force", "");
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.ReadString(identifiers[next], "Force", ""));
    if (++next == identifiers.size()) next = 0;
  }
}

std::string Detail(double measuredSeconds, double baselineSeconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f / %.4f ms", measuredSeconds * 1e3, baselineSeconds * 1e3);
  return text;
}

// A figure of two benchmarks' times; not measured when either did not run.
tolvek::bench::Figure TimeRatio(const tolvek::bench::BenchmarkTimes& times, const std::string& name,
                                const char* measured, const char* baseline, tolvek::bench::Target target) {
  const double m = times.Value(measured);
  const double b = times.Value(baseline);
  return {.name = name,
          .values = m > 0 && b > 0 ? std::vector<double>{m / b} : std::vector<double>{},
          .target = target,
          .detail = Detail(m, b)};
}

// A figure of the rounds that run in turn, with the medians of their times as its detail.
tolvek::bench::Figure RoundsRatio(const tolvek::bench::BenchmarkTimes& times, const std::string& name,
                                  const std::string& rounds, const std::string& measuredMs,
                                  const std::string& baselineMs, tolvek::bench::Target target) {
  return {.name = name,
          .values = workspace->rounds[rounds],
          .target = target,
          .detail = Detail(times.Value(measuredMs) / 1e3, times.Value(baselineMs) / 1e3)};
}

tolvek::bench::Figure Time(const tolvek::bench::BenchmarkTimes& times, const std::string& name, const char* benchmark) {
  const double seconds = times.Value(benchmark);
  return {.name = name,
          .values = seconds > 0 ? std::vector<double>{seconds * 1e3} : std::vector<double>{},
          .unit = tolvek::bench::Unit::Milliseconds};
}

int ReportFigures(const tolvek::bench::BenchmarkTimes& times) {
  using tolvek::bench::AtMost;
  std::printf("\n");
  tolvek::bench::FigureReport report("things-file");
  report.Add(TimeRatio(times, "open and index / reading the file's bytes", "BM_OpenAndIndex", "BM_BaselineReadBytes",
                       AtMost(2)));
  report.Add(RoundsRatio(times, "store of one thing's 35 keys / one durable write of the file",
                         "BM_DurableRounds:store/write", "BM_DurableRounds:store_ms", "BM_DurableRounds:write_ms",
                         AtMost(1.3)));
  report.Add(RoundsRatio(times, "the same store / one atomic replacement of the file", "BM_DurableRounds:store/replace",
                         "BM_DurableRounds:store_ms", "BM_DurableRounds:replace_ms", {}));
  report.Add(RoundsRatio(times, "store in place, 10 MB, the middle thing / one durable write",
                         "BM_InPlaceRounds/1:in_place/write", "BM_InPlaceRounds/1:in_place_ms",
                         "BM_InPlaceRounds/1:write_ms", AtMost(2)));
  report.Add(RoundsRatio(times, "store in place, 10 MB, the first thing / one durable write",
                         "BM_InPlaceRounds/0:in_place/write", "BM_InPlaceRounds/0:in_place_ms",
                         "BM_InPlaceRounds/0:write_ms", AtMost(2)));
  report.Add(TimeRatio(times, "one lookup, 9 things in turn: 115 MB file / 56 KB file", "BM_LookupLargeFile",
                       "BM_LookupSmallFile", {}));
  report.Add(TimeRatio(times, "one lookup, every thing in turn / 9 things in turn (115 MB file)",
                       "BM_LookupLargeFileEveryThing", "BM_LookupLargeFile", {}));
  report.Add(Time(times, "ReadSections of 10,000 names", "BM_ReadSections"));
  report.Add(Time(times, "every thing's ID once, on a freshly opened file", "BM_ReadEveryID"));
  return report.ExitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  Workspace files;
  files.folder = pattern;
  files.large = (files.folder / "large.prt").string();
  files.medium = (files.folder / "medium.prt").string();
  files.small = (files.folder / "small.prt").string();
  files.largeThings = tolvek::bench::GenerateThingsFile(files.large, 10000, 1);
  files.mediumThings = tolvek::bench::GenerateThingsFile(files.medium, 870, 3);
  files.smallThings = tolvek::bench::GenerateThingsFile(files.small, 9, 2);
  workspace = &files;
  std::printf(
      "large file: %zu things, %zu bytes; medium file: %zu things, %zu bytes; small file: %zu things, %zu bytes\n",
      files.largeThings.identifiers.size(), files.largeThings.bytes, files.mediumThings.identifiers.size(),
      files.mediumThings.bytes, files.smallThings.identifiers.size(), files.smallThings.bytes);

  using benchmark::kMicrosecond;
  using benchmark::kMillisecond;
  benchmark::RegisterBenchmark("BM_BaselineReadBytes", BM_BaselineReadBytes)->Unit(kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_OpenAndIndex", BM_OpenAndIndex)->Unit(kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_ReadSections", BM_ReadSections)->Unit(kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_ReadEveryID", BM_ReadEveryID)->Unit(kMillisecond)->UseRealTime()->Iterations(10);
  benchmark::RegisterBenchmark("BM_DurableRounds", BM_DurableRounds)->Unit(kMillisecond)->UseRealTime()->Iterations(15);
  benchmark::RegisterBenchmark("BM_InPlaceRounds", BM_InPlaceRounds)
      ->Arg(1)
      ->Arg(0)
      ->Unit(kMillisecond)
      ->UseRealTime()
      ->Iterations(31);
  const std::size_t few = files.smallThings.identifiers.size();
  benchmark::RegisterBenchmark("BM_LookupSmallFile", [few](benchmark::State& state) {
    Lookup(state, workspace->small, workspace->smallThings.identifiers, few);
  })->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("BM_LookupLargeFile", [few](benchmark::State& state) {
    Lookup(state, workspace->large, workspace->largeThings.identifiers, few);
  })->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("BM_LookupLargeFileEveryThing", [](benchmark::State& state) {
    Lookup(state, workspace->large, workspace->largeThings.identifiers, workspace->largeThings.identifiers.size());
  })->Unit(kMicrosecond);

  tolvek::bench::BenchmarkTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  benchmark::Shutdown();
  const int status = ReportFigures(times);
  std::filesystem::remove_all(files.folder);
  return status;
}
