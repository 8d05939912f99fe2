// SPDX-License-Identifier: GPL-3.0-or-later
// The peak memory of tolvek-prt import against the size of its table: tables whose rows are
// small, so that what each row costs beyond its bytes shows, and the unchanged export of the
// generated file of 10,000 things. Each import runs in a process of its own, once with the table
// and once with a table of one of its rows: the second is the things file's own cost (reading
// it, the program itself), and the target is that cost plus three times the table. Each figure
// is the median of three runs.
//
//   tolvek_bench_import_memory [FOLDER] [--prt PROGRAM]
// FOLDER holds the generated files (the system's temporary folder by default); PROGRAM is the
// tool to measure (the one built with this program by default). Every child runs under an
// address-space limit of 16 GB, so that a tool that needs more fails instead of taking the
// machine's memory. Exits with 1 when a target is missed.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/baselines/MeasuredRun.h"
#include "bench/things-file/ThingsFileGenerator.h"

namespace {

constexpr rlim_t kAddressLimit = rlim_t{16} << 30;

// The tool, its errors dropped, under an address-space limit far above what it needs.
tolvek::bench::MeasuredRun RunMeasured(const std::vector<std::string>& words) {
  return tolvek::bench::RunMeasured(words, kAddressLimit, tolvek::bench::ErrorOutput::Dropped);
}

tolvek::bench::MeasuredRun MedianOfThree(const std::vector<std::string>& words) {
  std::vector<tolvek::bench::MeasuredRun> runs;
  for (int i = 0; i < 3; ++i) runs.push_back(RunMeasured(words));
  std::sort(runs.begin(), runs.end(), [](const tolvek::bench::MeasuredRun& a, const tolvek::bench::MeasuredRun& b) {
    return a.peakKb < b.peakKb;
  });
  for (const tolvek::bench::MeasuredRun& run : runs) {
    if (run.exitCode != 0) return run;
  }
  return runs[1];
}

// Writes the file unless an earlier run made it.
void WriteFile(const std::string& name, const std::function<void(std::string&)>& write) {
  if (std::filesystem::exists(name)) return;
  std::string bytes;
  write(bytes);
  std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Identifier(std::size_t index) {
  char text[16];
  std::snprintf(text, sizeof text, "t%07zu", index);
  return text;
}

void TinySections(std::string& out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out += "[" + Identifier(i) + "]\r\nForce=1\r\n";
}

struct Shape {
  std::string name;
  std::string file;
  std::string table;
  std::string oneRow;  // the table of one of its rows
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  std::string prt = TOLVEK_PRT_PROGRAM;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--prt" && i + 1 < argc) {
      prt = argv[++i];
    } else if (!word.starts_with("-")) {
      folder = word;
    } else {
      std::fprintf(stderr, "Usage: %s [FOLDER] [--prt PROGRAM]\n", argv[0]);
      return 2;
    }
  }
  const auto in = [&](const char* name) { return (folder / name).string(); };

  const std::string million = in("tolvek-import-memory-1m.prt");
  WriteFile(million, [](std::string& out) { TinySections(out, 1000000); });
  WriteFile(in("tolvek-import-memory-1m.csv"), [](std::string& out) {
    out = "Identifier\r\n";
    for (std::size_t i = 0; i < 1000000; ++i) out += Identifier(i) + "\r\n";
  });
  const std::string threeMillion = in("tolvek-import-memory-3m.prt");
  WriteFile(threeMillion, [](std::string& out) { TinySections(out, 3000000); });
  WriteFile(in("tolvek-import-memory-3m.json"), [](std::string& out) {
    out = "[\n";
    for (std::size_t i = 0; i < 3000000; ++i) {
      out += "{\"Identifier\":\"" + Identifier(i) + "\",\"Force\":\"1\"}" + (i + 1 < 3000000 ? ",\n" : "\n");
    }
    out += "]\n";
  });
  WriteFile(in("tolvek-import-memory-one.csv"),
            [](std::string& out) { out = "Identifier\r\n" + Identifier(7) + "\r\n"; });
  WriteFile(in("tolvek-import-memory-one.json"),
            [](std::string& out) { out = "[{\"Identifier\":\"" + Identifier(7) + "\",\"Force\":\"1\"}]\n"; });
  const std::string generated = in("tolvek-import-memory-10k.prt");
  if (!std::filesystem::exists(generated)) tolvek::bench::GenerateThingsFile(generated, 10000, 1);
  const std::string exported = in("tolvek-import-memory-10k.csv");
  if (!std::filesystem::exists(exported)) {
    const pid_t child = fork();
    if (child == 0) {
      const int out = open(exported.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      execl(prt.c_str(), prt.c_str(), "export", generated.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  WriteFile(in("tolvek-import-memory-10k-one.csv"), [](std::string& out) { out = "Identifier\r\nthing00007\r\n"; });

  const std::vector<Shape> shapes = {
      {"a million one-cell rows (CSV)", million, in("tolvek-import-memory-1m.csv"), in("tolvek-import-memory-one.csv")},
      {"three million rows of two cells (JSON)", threeMillion, in("tolvek-import-memory-3m.json"),
       in("tolvek-import-memory-one.json")},
      {"the unchanged export of 10,000 things (CSV)", generated, exported, in("tolvek-import-memory-10k-one.csv")},
  };
  tolvek::bench::FigureReport report("import-memory");
  for (const Shape& shape : shapes) {
    const double tableMb = static_cast<double>(std::filesystem::file_size(shape.table)) / 1e6;
    const double fileMb = static_cast<double>(std::filesystem::file_size(shape.file)) / 1e6;
    const tolvek::bench::MeasuredRun own = MedianOfThree({prt, "import", shape.file, shape.oneRow});
    const tolvek::bench::MeasuredRun run = MedianOfThree({prt, "import", shape.file, shape.table});
    const double ownMb = static_cast<double>(own.peakKb) * 1024 / 1e6;
    const double peakMb = static_cast<double>(run.peakKb) * 1024 / 1e6;
    const bool ended = own.exitCode == 0 && run.exitCode == 0;
    std::printf("%s: table %.1f MB, file %.1f MB, the file's own cost %.1f MB, peak %.1f MB%s\n", shape.name.c_str(),
                tableMb, fileMb, ownMb, peakMb, ended ? "" : " (the import failed)");
    char detail[64];
    std::snprintf(detail, sizeof detail, "(%.1f - %.1f) / %.1f MB", peakMb, ownMb, tableMb);
    report.Add({.name = "import's peak less the file's own cost / table, " + shape.name,
                .values = ended ? std::vector<double>{(peakMb - ownMb) / tableMb} : std::vector<double>{},
                .target = tolvek::bench::AtMost(3),
                .detail = detail});
  }
  return report.ExitStatus();
}
