// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of one type read through the catalogue, against the command-line programs of the
// same engines reading the same rows, all in one run:
//   SQLite: ListTypePictures of a type with 200 pictures of 10 KB, against the sqlite3 program
//           running the same query;
//   Jet 4:  ListTypePictures of the Jet fixture's type 2 (a 97 KB picture over 24 pages and a
//           NULL), against mdb-export of the whole ArtImages table (it cannot select rows), since
//           Debian has no program that writes Jet files with more pictures;
//   Jet 3:  the same read and the offered types of the same rows in an Access 97 file, paired
//           with the Jet 4 fixture's.
// Each program is also timed doing next to nothing (sqlite3 on an empty query, mdb-ver), so that
// its start-up can be told from its reading. The SQLite read is also set against the same query
// run in this process through SQLite's C API alone, its pictures copied out the same way, which
// shows what the catalogue's own checks and bounds (the table check, the deadline's progress
// handler, the caps) cost a read; the start-up read of the offered types is set against its query
// run the same way. Every time is the median of the runs; a ratio of two programs is the ratio of
// their medians, a paired ratio the median of the pairs' ratios.
//
//   tolvek_bench_catalogue [RUNS [JET_FILE]]
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/baselines/Figures.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SqliteCatalogueWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using tolvek::Catalogue;
using tolvek::bench::AtMost;
using tolvek::bench::FigureReport;

// The Jet fixture's rows as an Access 97 file, its names in Windows-1251.
constexpr const char* kJet3File = TOLVEK_TEST_DATA "/jet3/catalogue-jet3.mdb";
constexpr int kPictureCount = 200;
constexpr std::size_t kPictureBytes = 10 * 1024;
constexpr std::int32_t kBenchType = 5;

double MedianMilliseconds(int runs, const std::function<bool()>& run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    if (!run()) return -1;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Runs a program found on PATH with its output thrown away; false when it fails.
bool RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Pictures of 10 KB: a GIF header and bytes of a fixed sequence, different for every picture.
tolvek::CatalogueTables BenchRows() {
  tolvek::CatalogueTables tables;
  std::uint32_t state = 7;
  auto picture = [&state] {
    std::string bytes = "GIF89a";
    while (bytes.size() < kPictureBytes) {
      state = state * 1103515245u + 12345u;
      bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
  };
  // Three other types share the table, as in a real catalogue.
  const std::int32_t types[] = {kBenchType, 2, 3, 7};
  for (const std::int32_t type : types) tables.thingTypes.push_back({type, "Тип " + std::to_string(type), true});
  std::int32_t id = 1;
  for (const std::int32_t type : types) {
    const int count = type == kBenchType ? kPictureCount : 50;
    for (int i = 0; i < count; ++i) {
      tables.artImages.push_back({id++, type, picture(), (i % 6) * 50, (i / 6) * 50});
    }
  }
  return tables;
}

// The pictures of the type read as plainly as SQLite allows: the file opened read only, the
// query run, every Image copied out, the file closed. Answers how many rows it read.
int BareSqlitePictures(const std::string& file, std::int32_t typeId, std::size_t& bytes) {
  sqlite3* db = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM ArtImages WHERE ThingType_ID=?", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_int(statement, 1, typeId) == SQLITE_OK) {
      rows = 0;
      bytes = 0;
      std::vector<std::string> images;
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, 2));
        images.emplace_back(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
        bytes += images.back().size();
        ++rows;
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

// The offered types read as plainly as SQLite allows, every name copied out; answers how many.
int BareSqliteTypes(const std::string& file) {
  sqlite3* db = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM ThingType WHERE ForArt=true", -1, &statement, nullptr) == SQLITE_OK) {
      rows = 0;
      std::vector<std::pair<std::string, int>> types;
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        types.emplace_back(name ? name : "", sqlite3_column_int(statement, 0));
        ++rows;
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

struct Paired {
  double baseline;             // the median time of the baseline, ms
  double ratio;                // the median of the ratios ours / baseline, one pair of runs each
  std::vector<double> ratios;  // every pair's, in the order of the runs
};

// Runs ours and the baseline one after the other, runs times, so that the ratio holds on a busy
// machine; nothing when either fails.
std::optional<Paired> RunPaired(int runs, const std::function<bool()>& ours, const std::function<bool()>& baseline) {
  std::vector<double> ratios;
  std::vector<double> baselineTimes;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    if (!ours()) return std::nullopt;
    const auto middle = Clock::now();
    if (!baseline()) return std::nullopt;
    const auto end = Clock::now();
    baselineTimes.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    ratios.push_back(std::chrono::duration<double>(middle - start) / std::chrono::duration<double>(end - middle));
  }
  const std::vector<double> inOrder = ratios;
  std::sort(ratios.begin(), ratios.end());
  std::sort(baselineTimes.begin(), baselineTimes.end());
  return Paired{baselineTimes[baselineTimes.size() / 2], ratios[ratios.size() / 2], inOrder};
}

std::string Detail(double ours, double baseline) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f / %.2f ms", ours, baseline);
  return text;
}

std::string Jet4Detail(double jet4) {
  char text[64];
  std::snprintf(text, sizeof text, "Jet 4 %.2f ms", jet4);
  return text;
}

// Ours against an engine's own program, reading the same rows: with the program's start-up, the
// figure held to its target (no slower than the program), and without it. A program that could
// not run leaves both unmeasured.
void ReportAgainstProgram(FigureReport& report, const std::string& what, double ours, const std::string& program,
                          double baseline, double startup) {
  const bool ran = baseline > 0 && startup > 0;
  report.Add({.name = what + " / " + program,
              .values = ran ? std::vector<double>{ours / baseline} : std::vector<double>{},
              .target = AtMost(1),
              .detail = Detail(ours, baseline)});
  report.Add({.name = what + " / " + program + " less its start-up",
              .values = ran ? std::vector<double>{ours / (baseline - startup)} : std::vector<double>{},
              .detail = Detail(ours, baseline - startup)});
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const std::filesystem::path jet = argc > 2 ? argv[2] : TOLVEK_TEST_DATA "/catalogue-jet4.mdb";

  std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-bench-catalogue-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  const std::string sqlite = (folder / "bench.db").string();
  tolvek::WriteSqliteCatalogue(BenchRows(), sqlite);

  std::printf("%d runs each, medians\n", runs);
  FigureReport report("catalogue");
  {
    const Catalogue catalogue(sqlite);
    std::size_t bytes = 0;
    const double ours = MedianMilliseconds(runs, [&] {
      const auto pictures = catalogue.ListTypePictures(kBenchType);
      bytes = 0;
      for (const auto& p : pictures) bytes += p.Image.size();
      return pictures.size() == kPictureCount;
    });
    const std::string query = "SELECT * FROM ArtImages WHERE ThingType_ID=" + std::to_string(kBenchType);
    const double cli = MedianMilliseconds(runs, [&] { return RunProgram({"sqlite3", "-readonly", sqlite, query}); });
    const double startup = MedianMilliseconds(runs, [&] { return RunProgram({"sqlite3", "-readonly", sqlite, ""}); });
    std::size_t bareBytes = 0;
    const auto paired = RunPaired(
        runs, [&] { return catalogue.ListTypePictures(kBenchType).size() == kPictureCount; },
        [&] { return BareSqlitePictures(sqlite, kBenchType, bareBytes) == kPictureCount && bareBytes == bytes; });
    if (!paired) return 1;
    std::printf("SQLite, %d pictures of %zu bytes (%zu bytes in all)\n", kPictureCount, kPictureBytes, bytes);
    ReportAgainstProgram(report, "SQLite ListTypePictures(5), 200 x 10 KB", ours, "sqlite3 running the query", cli,
                         startup);
    report.Add({.name = "SQLite ListTypePictures(5) / the same query through SQLite's C API, paired",
                .values = paired->ratios,
                .detail = Detail(ours, paired->baseline)});
    const std::size_t typeCount = BenchRows().thingTypes.size();
    const double types = MedianMilliseconds(runs, [&] {
      std::vector<tolvek::TypeEntry> list;
      catalogue.ListThingTypes(list);
      return list.size() == typeCount;
    });
    const auto typesPaired = RunPaired(
        runs,
        [&] {
          std::vector<tolvek::TypeEntry> list;
          catalogue.ListThingTypes(list);
          return list.size() == typeCount;
        },
        [&] { return BareSqliteTypes(sqlite) == static_cast<int>(typeCount); });
    if (!typesPaired) return 1;
    report.Add({.name = "SQLite ListThingTypes / the same query through SQLite's C API, paired",
                .values = typesPaired->ratios,
                .detail = Detail(types, typesPaired->baseline)});
  }
  if (std::filesystem::is_regular_file(jet)) {
    const Catalogue catalogue(jet.string());
    const double ours = MedianMilliseconds(runs, [&] { return catalogue.ListTypePictures(2).size() == 2; });
    const double cli = MedianMilliseconds(runs, [&] {
      return RunProgram({"mdb-export", "-b", "raw", jet.string(), "ArtImages"});
    });
    const double startup = MedianMilliseconds(runs, [&] { return RunProgram({"mdb-ver", jet.string()}); });
    std::printf("Jet 4, the Jet fixture's type 2 (97422 bytes over 24 pages, and a NULL)\n");
    ReportAgainstProgram(report, "Jet 4 ListTypePictures(2), 97 KB and a NULL", ours, "mdb-export of the whole table",
                         cli, startup);
  } else {
    std::printf("Jet 4: %s is absent, not measured\n", jet.c_str());
  }
  if (std::filesystem::is_regular_file(jet) && std::filesystem::is_regular_file(kJet3File)) {
    const Catalogue jet3(kJet3File);
    const Catalogue jet4(jet.string());
    const auto pictures = RunPaired(
        runs, [&] { return jet3.ListTypePictures(2).size() == 2; },
        [&] { return jet4.ListTypePictures(2).size() == 2; });
    auto types = [](const Catalogue& catalogue) {
      std::vector<tolvek::TypeEntry> list;
      catalogue.ListThingTypes(list);
      return list.size() == 9;
    };
    const auto names = RunPaired(
        runs, [&] { return types(jet3); }, [&] { return types(jet4); });
    if (!pictures || !names) return 1;
    std::printf(
        "Access 97 (Jet 3) against Jet 4, the same rows (tests/data/jet3/catalogue-jet3.mdb), both through "
        "the helper process\n");
    report.Add({.name = "Jet 3 ListTypePictures(2) / the same rows in Jet 4, paired",
                .values = pictures->ratios,
                .detail = Jet4Detail(pictures->baseline)});
    report.Add({.name = "Jet 3 ListThingTypes (9 names) / the same rows in Jet 4, paired",
                .values = names->ratios,
                .detail = Jet4Detail(names->baseline)});
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return report.ExitStatus();
}
