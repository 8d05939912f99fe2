// SPDX-License-Identifier: GPL-3.0-or-later
// The commands for many things at once on the generated file of 10,000 things (about 115 MB),
// each against a baseline measured in the same run, in turn with it: the engine's open of the
// same file (first call: read and index), or one durable write of it. Reports the median of the
// rounds' ratios, their range and the targets; exits with 1 when a target is missed.
//
//   tolvek_bench_bulk [FOLDER] [ROUNDS]   (FOLDER: where the files go; the system's temporary folder)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/baselines/Baselines.h"
#include "bench/baselines/Figures.h"
#include "bench/baselines/Timing.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "ini/IniFile.h"
#include "sheet/BulkUpdate.h"
#include "sheet/CsvTable.h"
#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ImportPlan.h"
#include "sheet/JsonTable.h"
#include "sheet/NamedChecks.h"
#include "sheet/TableExport.h"
#include "sheet/ThingsDifference.h"
#include "sheet/ThingsMerge.h"

namespace {

using tolvek::bench::Median;
using tolvek::bench::Ms;

namespace sheet = tolvek::sheet;
using tolvek::bench::DurableWrite;
using tolvek::bench::EngineOpen;
using tolvek::bench::ReadWhole;

using tolvek::bench::AtMost;
using tolvek::bench::Target;

// A figure of the operation against its baseline, measured in turn (MeasurePaired).
tolvek::bench::Figure Measure(const std::string& what, const std::string& baselineName, int rounds, Target target,
                              const std::function<void()>& baseline, const std::function<void()>& operation,
                              const std::function<void(int)>& prepare = {}) {
  // The ratios of the rounds become the figure's values, which are what the target is for; the two
  // median times go only into the detail text, so dividing one by the other need not give the
  // reported median ratio.
  const auto medians = tolvek::bench::MeasurePaired(rounds, baseline, operation, prepare);
  char detail[64];
  std::snprintf(detail, sizeof detail, "%.1f / %.1f ms", medians.operationMs, medians.baselineMs);
  return {.name = what + " / " + baselineName, .values = medians.ratios, .target = target, .detail = detail};
}

// Stops the whole run by throwing: main's handler prints the text and returns 2, so a wrong result
// is not mistaken for a missed target.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Builds the table in memory and writes no file. Each call takes a new snapshot, so reading the
// file is part of what the export figures measure. The CSV text also serves main as the input of
// its import figures.
std::string Export(const std::string& file, bool json) {
  const sheet::TextTable table = sheet::ThingsTable(sheet::FileSnapshot::Read(file));
  std::string text;
  if (json) {
    sheet::WriteJsonTable(table, text);
  } else {
    text = sheet::kByteOrderMark;
    sheet::WriteDelimited(table, ',', text);
  }
  return text;
}

// What import plans from a CSV table and the things file, read at once as import reads them (the
// edits from the table's text, without a table of its cells), and the version planned against.
struct Planned {
  sheet::EditPlan plan;
  sheet::FileSnapshot snapshot;
};

Planned PlanImportOf(const std::string& csv, const std::string& file) {
  // Missing::Refuse is for a file that is not there. The table's text is captured by reference and
  // must outlive this call.
  auto [edits, snapshot] = sheet::ReadEditsAndFile([&] { return sheet::EditsFromDelimited(csv); }, file,
                                                   sheet::FileSnapshot::Missing::Refuse);
  sheet::EditPlan plan = sheet::PlanImport(snapshot, edits, {});
  // The names of a structured binding are not moved on their own inside a braced return; without
  // std::move, the snapshot would be copied inside the measured operation.
  return {std::move(plan), std::move(snapshot)};
}

// The plan and the snapshot must belong together: the edits are applied over that snapshot's
// content, and its identity is handed to ApplyPlan with them. All the edits come before the single
// UpdateFile, which fits the baseline of one durable write.
void ApplyAndFlush(const std::string& file, const sheet::EditPlan& plan, const sheet::FileSnapshot& snapshot) {
  tolvek::ini::IniFile target(file, snapshot.Content());
  sheet::ApplyPlan(target, plan, snapshot.Identity());
  target.UpdateFile();
}

// The file with one key changed in every `step`-th thing from `first` on.
void ChangeEvery(const std::string& file, std::size_t things, std::size_t first, std::size_t step, const char* key) {
  tolvek::ini::IniFile changed(file);
  changed.WriteGroup([&] {
    // With 10,000 things and a step of 100, first = 0 gives thing00000, thing00100 and so on up to
    // thing09900, which is 100 things; first = 50 gives thing00050 to thing09950, another 100 with
    // none in common.
    for (std::size_t t = first; t < things; t += step) {
      char identifier[32];
      std::snprintf(identifier, sizeof identifier, "thing%05zu", t);
      changed.WriteString(identifier, key, "99");
    }
  });
  changed.UpdateFile();
}

// A comment line after the section line of every step-th thing from first on.
void CommentEvery(const std::string& file, std::size_t things, std::size_t first, std::size_t step) {
  tolvek::ini::IniFile changed(file);
  changed.WriteGroup([&] {
    for (std::size_t t = first; t < things; t += step) {
      char identifier[32];
      std::snprintf(identifier, sizeof identifier, "thing%05zu", t);
      // value() throws when the file has no such section, so an identifier that does not match the
      // generated ones ends the run.
      std::string text = changed.SectionText(identifier).value();
      // The insertion point is just past the first newline: "[thing00100]\r\nForce=99\r\n" becomes
      // "[thing00100]\r\n; checked\r\nForce=99\r\n". This relies on the section line ending in a
      // newline.
      text.insert(text.find('\n') + 1, "; checked\r\n");
      changed.PutSectionText(identifier, text, 0);
    }
  });
  changed.UpdateFile();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::filesystem::path base =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    // atoi gives 0 for a word that is not a number, and max raises that, like a negative count, to
    // one round.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and the
    // folder's path is taken from it only after the call.
    std::string pattern = (base / "tolvek-bulk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + base.string());
    const std::filesystem::path folder = pattern;
    const std::string file = (folder / "things.prt").string();
    const std::size_t things = 10000;
    const auto generated = tolvek::bench::GenerateThingsFile(file, things, 1);
    std::printf("%zu things, %zu bytes, %d rounds\n", generated.identifiers.size(), generated.bytes, rounds);
    // Shows the heading before the long measurements start, even where stdout is a pipe and would
    // hold it back.
    std::fflush(stdout);
    // Kept in memory for two uses: as the content of each baseline write, and to prove that the
    // unchanged import left the file alone.
    const std::string bytes = ReadWhole(file);
    const std::string original = (folder / "original.prt").string();
    // The figures below rewrite things.prt, so this copy is taken first; it is the common base of
    // the versions compared and merged at the end.
    std::filesystem::copy_file(file, original);
    // A file of its own, so that the baseline's writes do not put the original content back over
    // the file being imported into.
    const std::filesystem::path baselineFile = folder / "baseline.prt";
    tolvek::bench::FigureReport figures("bulk");
    const auto open = [&] { EngineOpen(file); };

    // Tables out and in.
    figures.Add(Measure("export as CSV", "the engine's open", rounds, AtMost(2), open,
                        [&] { Check(!Export(file, false).empty(), "export"); }));
    figures.Add(Measure("export as JSON", "the engine's open", rounds, AtMost(2), open,
                        [&] { Check(!Export(file, true).empty(), "export"); }));
    const std::string unchanged = Export(file, false);
    figures.Add(Measure("import of the unchanged export (no write)", "the engine's open", rounds, AtMost(2), open, [&] {
      Check(PlanImportOf(unchanged, file).plan.Empty(), "an unchanged import planned changes");
    }));
    // Compares the whole file, byte for byte. It has to come before the figures that change Force.
    Check(ReadWhole(file) == bytes, "the unchanged import wrote");

    // One stat changed in every thing: by a table, and by update.
    sheet::TextTable table = sheet::ReadDelimited(unchanged);
    // The position of the heading is also the position of the cell in each record: headings of
    // Identifier, Luck, Force would give 2.
    const auto force = static_cast<std::size_t>(std::find(table.headings.begin(), table.headings.end(), "Force") -
                                                table.headings.begin());
    std::string edited;
    const auto durable = [&] { DurableWrite(baselineFile, bytes); };
    figures.Add(Measure(
        "import changing Force of every thing", "one durable write", rounds, AtMost(1.5), durable,
        [&] {
          const Planned planned = PlanImportOf(edited, file);
          Check(planned.plan.things.size() == things, "not every thing changed");
          ApplyAndFlush(file, planned.plan, planned.snapshot);
        },
        [&](int round) {
          // The value depends on the round, 103 in round 3, because a value the file already holds
          // would leave nothing to plan and fail the check on the number of things.
          for (auto& record : table.records) record.cells[force].text = std::to_string(100 + round);
          edited.clear();
          sheet::WriteDelimited(table, ',', edited);
        }));
    figures.Add(Measure(
        "the same import, then the checks over every thing", "one durable write", rounds, {}, durable,
        [&] {
          const Planned planned = PlanImportOf(edited, file);
          // Does the work of ApplyAndFlush in place, since the checks afterwards need the same
          // open target. The empty target of this figure sets no limit.
          tolvek::ini::IniFile target(file, planned.snapshot.Content());
          sheet::ApplyPlan(target, planned.plan, planned.snapshot.Identity());
          target.UpdateFile();
          std::vector<std::string> identifiers;
          target.ReadSections(identifiers);
          sheet::CheckThingsNamed(target, identifiers);
        },
        [&](int round) {
          // Counting from 200 keeps the first value apart from the one the figure before left
          // behind, such as 108.
          for (auto& record : table.records) record.cells[force].text = std::to_string(200 + round);
          edited.clear();
          sheet::WriteDelimited(table, ',', edited);
        }));
    int written = 0;
    figures.Add(
        Measure("the engine alone: Force of every thing in one group", "one durable write", rounds, {}, durable, [&] {
          tolvek::ini::IniFile target(file);
          // No prepare step is passed here, so the operation counts its own runs: the first writes
          // 301, the second 302, and each run really changes the file.
          const std::string value = std::to_string(300 + ++written);
          target.WriteGroup([&] {
            for (const std::string& identifier : generated.identifiers) {
              target.WriteString(identifier, "Force", value);
            }
          });
          target.UpdateFile();
        }));
    // Parsed once, outside the measured operation. Being relative, it needs no new value for each
    // round: a Force of 309 becomes 310 and then 311, so every thing changes each time.
    const auto increment = sheet::ParseUpdateExpression("Force+=1", "Force+=1", false);
    figures.Add(Measure("update --all Force+=1", "one durable write", rounds, AtMost(1.5), durable, [&] {
      const sheet::FileSnapshot snapshot = sheet::FileSnapshot::Read(file);
      const sheet::UpdateResult result = sheet::PlanUpdate(snapshot, {true, {}, {}}, {increment});
      Check(result.plan.things.size() == things, "not every thing changed");
      ApplyAndFlush(file, result.plan, snapshot);
    }));

    // Versions: a copy with Force changed in 100 things, another with Luck changed in 100 others.
    const std::string theirs = (folder / "theirs.prt").string();
    const std::string ours = (folder / "ours.prt").string();
    // The merge writes its result into ours.prt, so our side is kept here unmerged and copied from
    // for each round.
    const std::string oursBefore = (folder / "ours-before.prt").string();
    std::filesystem::copy_file(original, theirs);
    std::filesystem::copy_file(original, oursBefore);
    ChangeEvery(theirs, things, 0, 100, "Force");
    ChangeEvery(oursBefore, things, 50, 100, "Luck");
    const std::string theirsNoted = (folder / "theirs-noted.prt").string();
    std::filesystem::copy_file(theirs, theirsNoted);
    // Notes the same 100 things whose Force theirs already changed, so the merge still has to
    // report 100 changed things, not 200.
    CommentEvery(theirsNoted, things, 0, 100);
    figures.Add(Measure(
        "diff of two versions (100 things differ)", "the engine's open of both", rounds, AtMost(2),
        [&] {
          EngineOpen(original);
          EngineOpen(theirs);
        },
        [&] {
          // ReadSnapshots returns both snapshots together, and std::apply passes them on as the
          // separate arguments of CompareSnapshots.
          const auto difference = std::apply(sheet::CompareSnapshots, sheet::ReadSnapshots(original, theirs));
          Check(difference.things.size() == 100, "the difference is not 100 things");
          (void)sheet::DifferenceText(difference);
        }));
    figures.Add(Measure(
        "diff after Force changed in every thing", "the engine's open of both", rounds, AtMost(2),
        [&] {
          EngineOpen(original);
          EngineOpen(file);
        },
        [&] {
          // Depends on the order of the figures: things.prt differs from the original in every
          // thing only because the imports and updates above have rewritten Force.
          const auto difference = std::apply(sheet::CompareSnapshots, sheet::ReadSnapshots(original, file));
          Check(difference.things.size() == things,
                "not every thing differs: " + std::to_string(difference.things.size()));
          (void)sheet::DifferenceText(difference);
        }));
    // ours.prt exists only once freshOurs has copied it, so each figure with this baseline also
    // passes freshOurs as its prepare step.
    const auto openThree = [&] {
      EngineOpen(original);
      EngineOpen(ours);
      EngineOpen(theirs);
    };
    const auto mergeFrom = [&](const std::string& theirSide, bool synced) {
      sheet::MergeFiles files = sheet::ReadMergeFiles(original, ours, theirSide);
      // Our content is moved out of files, so only base and theirs may be used from it afterwards.
      // The merge then edits this open file directly.
      tolvek::ini::IniFile merged(ours, std::move(files.ours));
      merged.SetSynced(synced);
      const auto result = sheet::MergeThings(files.base, files.theirs, merged);
      merged.UpdateFile();
      // Requires a merge without conflicts that took exactly the 100 things of the other side; our
      // own 100 Luck changes are not in that count.
      Check(result.Clean() && result.thingsChanged == 100, "the merge did not take theirs' 100 changes");
    };
    const auto merge = [&](bool synced) { mergeFrom(theirs, synced); };
    // Without this reset, the second merge would start from a file that already holds their
    // changes and would not count 100 again.
    const auto freshOurs = [&](int) {
      std::filesystem::copy_file(oursBefore, ours, std::filesystem::copy_options::overwrite_existing);
    };
    figures.Add(Measure(
        "merge as git's driver (100 things on each side)", "the engine's open of the three", rounds, AtMost(3),
        openThree, [&] { merge(false); }, freshOurs));
    figures.Add(Measure(
        "the same merge made durable (by hand)", "the engine's open of the three", rounds, {}, openThree,
        [&] { merge(true); }, freshOurs));
    figures.Add(Measure(
        "the same with a comment added in theirs' 100", "the engine's open of the three", rounds, AtMost(3), openThree,
        [&] { mergeFrom(theirsNoted, false); }, freshOurs));
    // Runs before the exit status is worked out, so a missed target still leaves no files behind.
    std::filesystem::remove_all(folder);

    return figures.ExitStatus();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolvek_bench_bulk: %s\n", error.what());
    return 2;
  }
}
