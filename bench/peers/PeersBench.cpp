// SPDX-License-Identifier: GPL-3.0-or-later
// The things file engine against other INI readers on the generated 10,000-thing file: open it
// and read every key (median of 3 runs), and write one changed key back, checking whether the
// rest of the file stayed byte for byte. Reports ours against each of the others: ours is to read
// faster than every other reader. Usage: tolvek_bench_peers [FOLDER]
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/peers/Peer.h"
#include "bench/things-file/ThingsFileGenerator.h"

namespace {

using namespace tolvek::bench;

// Runs each reader through the same steps on one generated file and compares the results with
// those of the project's own engine. A digested reading by that engine serves as the reference for
// faithful reading, and an edited copy of the original bytes as the reference for writing. The
// rows gathered on the way feed first a printed table, then the ratios of the report, whose status
// becomes the exit code.
constexpr std::size_t kThings = 10000;
constexpr int kRuns = 3;
const std::string kSection = "thing05000";
const std::string kKey = "Force";
const std::string kValue = "77";

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file with only the value of kKey in kSection changed, as an in-place writer leaves it.
std::string ExpectedAfterWrite(const std::string& original) {
  const auto section = original.find("[" + kSection + "]\r\n");
  // The search starts at the section header, so the same key in an earlier section is passed over.
  // The leading CR LF ties the match to the start of a line, and adding 2 steps past it to the
  // key's first letter.
  const auto line = original.find("\r\n" + kKey + "=", section) + 2;
  const auto end = original.find("\r\n", line);
  // The tail starts at the old line's own CR LF, so the line end is kept and only the value
  // changes.
  return original.substr(0, line) + kKey + "=" + kValue + original.substr(end);
}

std::string Difference(const std::string& got, const std::string& wanted) {
  if (got == wanted) return "byte for byte";
  // Giving both ends stops the comparison at the shorter text. For "abX" against "abcd" the offset
  // is 2 and the size difference -1, giving "differs from byte 2 on, -1 bytes".
  const auto mismatch = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end());
  const auto at = static_cast<std::size_t>(mismatch.first - got.begin());
  // Both sizes are made signed before subtracting, as an unsigned difference would wrap when the
  // file shrank.
  const long long delta = static_cast<long long>(got.size()) - static_cast<long long>(wanted.size());
  // Reported only when not a single CR LF is left; a file with mixed line ends does not get this
  // remark.
  std::string lineEnds = got.find("\r\n") == std::string::npos ? ", CR LF lost" : "";
  return "differs from byte " + std::to_string(at) + " on, " + (delta >= 0 ? "+" : "") + std::to_string(delta) +
         " bytes" + lineEnds;
}

struct Row {
  std::string name;
  double readSeconds = 0;
  bool faithfulRead = false;
  std::string readNote;
  bool writes = false;
  // Stays 0 for a reader that cannot write, so check writes before dividing by it.
  double writeSeconds = 0;
  std::string fidelity;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "tolvek-bench-peers";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "things.prt").string();
  const std::string work = (folder / "work.prt").string();
  const GeneratedThings generated = GenerateThingsFile(file, kThings, 1);
  const std::string original = ReadBytes(file);
  const std::string expected = ExpectedAfterWrite(original);
  std::printf("%zu things, %zu bytes\n", generated.identifiers.size(), original.size());

  std::vector<std::unique_ptr<Peer>> peers;
  // The order matters: the first row is the one all ratios are taken against, and the second is
  // reported without a target.
  peers.push_back(OurEngine(true));
  peers.push_back(OurEngine(false));
  peers.push_back(SimpleIniPeer());
  peers.push_back(InihPeer());
  peers.push_back(QSettingsPeer());
  peers.push_back(ConfigParserPeer(TOLVEK_PEERS_SCRIPT));

  const Reading reference = OurEngine(true)->ReadEveryKey(file, true).reading;
  std::printf("every key: %zu keys, %zu value bytes\n", reference.keys, reference.valueBytes);
  std::vector<Row> rows;
  for (const auto& peer : peers) {
    Row row;
    row.name = peer->Name();
    std::vector<double> times;
    Reading reading;
    for (int run = 0; run < kRuns; ++run) {
      const Timed timed = peer->ReadEveryKey(file, false);
      times.push_back(timed.seconds);
      reading = timed.reading;
    }
    std::sort(times.begin(), times.end());
    // With three sorted times the index is 1, the middle one.
    row.readSeconds = times[kRuns / 2];
    // A separate pass, whose time is dropped, so that computing digests does not weigh on the
    // timed runs. Equal key counts and equal digests are both required.
    const Reading digested = peer->ReadEveryKey(file, true).reading;
    row.faithfulRead = digested.keys == reference.keys && digested.digest == reference.digest;
    row.readNote = std::to_string(digested.keys) + " keys, " + std::to_string(digested.valueBytes) + " value bytes";
    if (!reading.note.empty()) row.readNote += "; " + reading.note;

    // Every reader gets a fresh copy, so one reader's rewrite never becomes the next one's input.
    std::filesystem::copy_file(file, work, std::filesystem::copy_options::overwrite_existing);
    row.writes = peer->WriteOneKey(work, kSection, kKey, kValue, row.writeSeconds);
    row.fidelity = row.writes ? Difference(ReadBytes(work), expected) : "cannot write";
    std::printf("%-40s read %8.3f s, write %8.3f s: %s\n", row.name.c_str(), row.readSeconds, row.writeSeconds,
                row.fidelity.c_str());
    // Shows each reader's line as soon as it is done, even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
    rows.push_back(row);
  }
  std::filesystem::remove(work);

  const Row& ours = rows.front();
  std::printf(
      "\n| reader | read every key | ratio to ours | read faithfully | write one key | ratio to ours | "
      "rest of the file after the write |\n|---|---|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    char write[32] = "–";
    char writeRatio[32] = "–";
    if (row.writes) {
      std::snprintf(write, sizeof write, "%.3f s", row.writeSeconds);
      std::snprintf(writeRatio, sizeof writeRatio, "%.2f", row.writeSeconds / ours.writeSeconds);
    }
    // The ratios here are the reader's time over ours, so 2.00 means it took twice as long; the
    // report further down divides the other way round.
    std::printf("| %s | %.3f s | %.2f | %s (%s) | %s | %s | %s |\n", row.name.c_str(), row.readSeconds,
                row.readSeconds / ours.readSeconds, row.faithfulRead ? "yes" : "no", row.readNote.c_str(), write,
                writeRatio, row.fidelity.c_str());
  }

  // Ours against each of the others (the second of ours checks the file at every read).
  FigureReport report("peers");
  std::printf("\n");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    char detail[64];
    std::snprintf(detail, sizeof detail, "%.3f / %.3f s", ours.readSeconds, row.readSeconds);
    // Ours over theirs: 0.5 s against 2 s gives 0.25, within the limit of 1. Row 1 is our own
    // engine in its other mode, so it gets a default target instead.
    report.Add({.name = ours.name + " / " + row.name + ", read every key",
                .values = {ours.readSeconds / row.readSeconds},
                .target = i == 1 ? Target{} : AtMost(1),
                .detail = detail});
  }
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!row.writes) continue;
    char detail[64];
    std::snprintf(detail, sizeof detail, "%.3f / %.3f s", ours.writeSeconds, row.writeSeconds);
    report.Add({.name = ours.name + " / " + row.name + ", write one key",
                .values = {ours.writeSeconds / row.writeSeconds},
                .detail = detail});
  }
  return report.ExitStatus();
}
