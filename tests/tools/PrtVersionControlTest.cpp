// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-prt diff, textconv and merge, as the built program run by hand (as git's drivers in real
// repositories: PrtGitTest).
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sheet/ConflictMarkers.h"
#include "sheet/ThingPicture.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/BulkToolRun.h"

namespace tolvek::test {
namespace {

using test::ChunkLines;
using test::ReadBytes;
using test::ScratchFolder;
using test::Section;
using test::WriteBytes;

// Expected conflicts are built by the program's own function, so the tests do not fix the marker
// text. An empty side stands for lines, or a whole thing, absent there.
std::string Block(const std::string& ours, const std::string& theirs) {
  return sheet::ConflictBlock(ours, theirs, "\r\n");
}

// Changes the first match only: with a sword and an axe that both hold Force=0, only the sword's
// changes. It throws when nothing matches, because a mistyped pattern would otherwise return the
// text unchanged and compare the wrong thing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + from);
  return text.replace(at, from.size(), to);
}

// Runs `merge` on three files made of these bytes; what it said, OURS after, and OURS' name.
struct MergeOutcome {
  CommandRun run;
  std::string oursAfter;
  // Messages name OURS by this path, and the folder it lies in is local to MergeBytes, so tests
  // need it to build the expected text.
  std::string oursFile;
};
MergeOutcome MergeBytes(const std::string& base, const std::string& ours, const std::string& theirs) {
  ScratchFolder folder;
  const std::string baseFile = folder.File("base.prt");
  const std::string oursFile = folder.File("ours.prt");
  const std::string theirsFile = folder.File("theirs.prt");
  WriteBytes(baseFile, base);
  WriteBytes(oursFile, ours);
  WriteBytes(theirsFile, theirs);
  CommandRun run = RunPrt({"merge", baseFile, oursFile, theirsFile}, folder.Path());
  // OURS is read once the run has ended and while `folder` still exists: the result is built
  // before the locals are destroyed.
  return {std::move(run), ReadBytes(oursFile), oursFile};
}

TEST(PrtDiff, ExitsWithZeroForTheSameThingsOneForOthersTwoForErrors) {
  ScratchFolder folder;
  const std::string a = folder.File("a.prt");
  const std::string b = folder.File("b.prt");
  const std::string things = Section("sword", {"Name=\xCC\xE5\xF7"}) + Section("axe", {});
  WriteBytes(a, things);
  // Three differences that do not change a thing: the letter case of an identifier, a bare LF
  // after a section line, and a comment at the end. `diff` must stay silent about them all.
  WriteBytes(b, Replaced(things, "[axe]\r\n", "[AXE]\n") + "; a note\r\n");
  CommandRun run = RunPrt({"diff", a, b}, folder.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");

  WriteBytes(b, Replaced(things, "Force=0", "Force=5") + Section("bow", {}, false));
  run = RunPrt({"diff", a, b}, folder.Path());
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // Things are compared by meaning, so the changed stat shows old and new value, and a thing found
  // only in the second file is listed with a plus sign. The sword's identifier is printed, not its
  // name.
  EXPECT_EQ(run.out, "--- " + a + "\n+++ " + b + "\n~ sword\n    Force: 0 → 5\n+ bow\n    picture: none\n");

  run = RunPrt({"diff", a, folder.File("missing.prt")}, folder.Path());
  // A missing file is an error and not an empty side, which would list every thing as removed.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("Unable to read " + folder.File("missing.prt")), std::string::npos) << run.err;
}

// By hand, on files of one's own, and as git runs it: the result, its conflicts marked, and the
// name of the file the designer knows (git's %P) in what it says.
TEST(PrtMerge, WritesTheMergeIntoOursAndMarksAConflict) {
  const std::string base = Section("sword", {"Name=\xCC\xE5\xF7"}) + Section("axe", {});
  const struct {
    const char* label;
    std::vector<std::string> options;
    std::optional<std::string> path;
    // Needed only where a shell would split or misread the path. In 'Sam'\''s things.prt' the
    // quote is closed, an escaped one added, and the quoting opened again. Without a value the
    // plain name is expected.
    std::optional<std::string> quoted;  // as the command to resolve it names it
  } runs[] = {
      {"by hand, durable", {}, std::nullopt, std::nullopt},
      {"by hand, --no-sync", {"--no-sync"}, std::nullopt, std::nullopt},
      {"as git's driver", {"--no-sync"}, "things/demo.prt", std::nullopt},
      {"as git's driver, a path with a blank and a quote", {"--no-sync"}, "Sam's things.prt", "'Sam'\\''s things.prt'"},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.label);
    ScratchFolder folder;
    const std::string baseFile = folder.File("base.prt");
    const std::string ours = folder.File("ours.prt");
    const std::string theirs = folder.File("theirs.prt");
    WriteBytes(baseFile, base);
    // The two sides change different keys of the same thing, so the merge must take both without a
    // conflict.
    WriteBytes(ours, Replaced(base, "Force=0", "Force=3"));
    WriteBytes(theirs, Replaced(base, "Dexterity=0", "Dexterity=4"));
    std::vector<std::string> words = {"merge"};
    words.insert(words.end(), r.options.begin(), r.options.end());
    // The order matters: options, then BASE, OURS and THEIRS, then the path for messages, which is
    // left out when run by hand.
    words.insert(words.end(), {baseFile, ours, theirs});
    if (r.path) words.push_back(*r.path);
    CommandRun run = RunPrt(words, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(ours), Replaced(Replaced(base, "Force=0", "Force=3"), "Dexterity=0", "Dexterity=4"));

    // The second merge starts from the OURS that the first one wrote, with Force=3 and
    // Dexterity=4. THEIRS now has Force=7 and Dexterity back at the base value 0, so only Force
    // was changed by both.
    WriteBytes(theirs, Replaced(base, "Force=0", "Force=7"));
    const std::string before = ReadBytes(ours);
    run = RunPrt(words, folder.Path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Without a path argument the messages fall back to the name of the OURS file itself.
    const std::string named = r.path.value_or(ours);
    EXPECT_EQ(run.out, "CONFLICT: sword: Force: BASE 0, OURS 3, THEIRS 7\n1 conflict marked in " + named +
                           "; tolvek-prt resolve " + r.quoted.value_or(named) +
                           " --ours|--theirs [IDENTIFIER [KEY]] takes a side\n");
    // Only the Force line is replaced by a marked block. Everything else, including the
    // Dexterity=4 merged before, keeps its bytes.
    EXPECT_EQ(ReadBytes(ours), Replaced(before, "Force=3\r\n", Block("Force=3\r\n", "Force=7\r\n")));

    // The length is given because a plain literal would end at the NUL: "[sword]" is 7 characters
    // and the NUL is the eighth. The refusal must say that OURS was not touched.
    WriteBytes(theirs, std::string("[sword]\0", 8));
    run = RunPrt(words, folder.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("; " + named + " was left as it was"), std::string::npos) << run.err;
  }
}

// What either side wrote outside the keys, and sides that are not things files at all: OURS after
// the merge, byte for byte, and the exit status.
TEST(PrtMerge, KeepsWhatEitherSideWroteAndRefusesWhatIsNoThingsFile) {
  const std::string sword = Section("sword", {"Name=a", "; strong", "Force=1"}, false);
  const std::string axe = Section("axe", {"Force=1"}, false);
  const std::string header = "; the guild's things\r\n";
  const std::string base = header + sword + axe;
  // Nearly every case merges against this one change in OURS, Force=2 in the axe, so a result that
  // still holds it shows that the change from THEIRS was added and did not replace OURS.
  const std::string oursAxe = Section("axe", {"Force=2"}, false);
  const std::string ours = header + sword + oursAxe;
  std::string randomBytes(4096, '\0');
  // The fixed seed makes the bytes the same in every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (char& byte : randomBytes) byte = static_cast<char>(random());
  // An empty or header-only THEIRS deletes every thing. With OURS equal to BASE that is clean and
  // exits with 0; with the axe changed in OURS the untouched sword goes and the axe becomes a
  // conflict. Where THEIRS puts a ";" line above Force=1, the new line and the 2 from OURS both
  // survive.
  const struct {
    const char* label;
    std::string theirs;
    int exitCode;
    std::string oursAfter;
    // An empty text matches anything, so it sets no expectation on the messages.
    std::string says;                // in the output or the error
    std::optional<std::string> own;  // OURS before, when not `ours`
  } cases[] = {
      {"random bytes", randomBytes, 2, ours, "THEIRS", std::nullopt},
      {"text that holds no section line", "Dear diary,\r\ntoday I merged.\r\n", 2, ours, "THEIRS", std::nullopt},
      {"a NUL byte among things", Replaced(base, "Force=1", std::string("Force=1\0", 8)), 2, ours, "NUL", std::nullopt},
      {"nothing at all: every thing deleted", "", 0, "", "", base},
      {"only the text before the things: every thing deleted", header, 0, header, "", base},
      {"every thing deleted, one of them changed in OURS", header, 1, header + Block(oursAxe, ""),
       "axe: changed in OURS, removed in THEIRS", std::nullopt},
      {"a byte order mark, which would hide OURS' first section line", "\xEF\xBB\xBF" + base, 2, ours,
       "byte order mark", std::nullopt},
      {"the header changed", "; the guild's things, 2027\r\n" + sword + axe, 0,
       "; the guild's things, 2027\r\n" + sword + oursAxe, "", std::nullopt},
      {"a comment in a thing changed, next to a key changed by ours",
       header + Replaced(sword, "; strong", "; very strong") + Replaced(axe, "Force=1", ";\r\nForce=1"), 0,
       header + Replaced(sword, "; strong", "; very strong") + Replaced(oursAxe, "Force=2", ";\r\nForce=2"), "",
       std::nullopt},
      {"a key added with its comment, and a blank line between things",
       header + sword + "; what it costs\r\nPrice=12\r\n\r\n" + axe, 0,
       header + sword + "; what it costs\r\nPrice=12\r\n\r\n" + oursAxe, "", std::nullopt},
      {"lines without a key and repeated keys", header + sword + "\r\nnot a key\r\nForce=9\r\n" + axe, 0,
       header + sword + "\r\nnot a key\r\nForce=9\r\n" + oursAxe, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto [run, oursAfter, oursFile] = MergeBytes(base, c.own.value_or(ours), c.theirs);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_EQ(oursAfter, c.oursAfter);
    // Conflicts go to the output and refusals to the error stream. The two are searched as one, so
    // a case need not say which.
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
  }
}

// Lines outside the keys changed both ways are a conflict, as git's own merge of lines has it.
TEST(PrtMerge, LinesChangedBothWaysAreAConflict) {
  const std::string base = "; things\r\n[sword]\r\nName=a\r\n; strong\r\nForce=1\r\n";
  const struct {
    const char* label;
    std::string ours;
    std::string theirs;
    std::string conflict;
    std::string merged;
  } cases[] = {
      {"the header", "; our things\r\n[sword]\r\nName=a\r\n; strong\r\nForce=1\r\n",
       "; their things\r\n[sword]\r\nName=a\r\n; strong\r\nForce=1\r\n",
       "CONFLICT: before the first thing: lines changed both ways, at line 1 of OURS\n",
       Block("; our things\r\n", "; their things\r\n") + "[sword]\r\nName=a\r\n; strong\r\nForce=1\r\n"},
      {"a comment in a thing", "; things\r\n[sword]\r\nName=a\r\n; sharp\r\nForce=1\r\n",
       "; things\r\n[sword]\r\nName=a\r\n; heavy\r\nForce=2\r\n",
       "CONFLICT: sword: lines other than keys changed both ways, at line 3 of the thing in OURS\n",
       "; things\r\n[sword]\r\nName=a\r\n" + Block("; sharp\r\n", "; heavy\r\n") + "Force=2\r\n"},
      {"a comment in a thing that ours removed", "; things\r\n",
       "; things\r\n[sword]\r\nName=a\r\n; heavy\r\nForce=1\r\n",
       "CONFLICT: sword: removed in OURS, its other lines changed in THEIRS\n",
       "; things\r\n" + Block("", "[sword]\r\nName=a\r\n; heavy\r\nForce=1\r\n")},
      {"a thing with a new comment in ours that theirs removed",
       "; things\r\n[sword]\r\nName=a\r\n; strong\r\n; sharp\r\nForce=1\r\n", "; things\r\n",
       "CONFLICT: sword: its other lines changed in OURS, removed in THEIRS\n",
       "; things\r\n" + Block("[sword]\r\nName=a\r\n; strong\r\n; sharp\r\nForce=1\r\n", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto [run, oursAfter, oursFile] = MergeBytes(base, c.ours, c.theirs);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // The output is compared in full, so a second conflict or any extra message would fail, not
    // only a missing one.
    EXPECT_EQ(run.out, c.conflict + "1 conflict marked in " + oursFile + "; tolvek-prt resolve " + oursFile +
                           " --ours|--theirs [IDENTIFIER [KEY]] takes a side\n");
    EXPECT_EQ(oursAfter, c.merged);
  }
}

TEST(PrtTextconv, PrintsABlockPerThingWithThePictureSummarised) {
  ScratchFolder folder;
  const std::string file = folder.File("t.prt");
  // 700 bytes of picture data must shrink to one line with size and hash, so a text diff shows
  // that a picture changed without its hex lines. The axe shows "stock 42" from its ImageID alone,
  // with no catalogue in the folder, and its ImageNum line is not printed.
  WriteBytes(file, "[sword]\r\nName=\xCC\xE5\xF7\r\nImageID=0\r\n" + ChunkLines(std::string(700, 'x')) +
                       "[axe]\r\nImageID=42\r\nImageNum=0\r\n");
  const CommandRun run = RunPrt({"textconv", file}, folder.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "[sword]\nName=Меч\nImageID=0\npicture: custom, 700 bytes, " +
                         sheet::ShortHash(std::string(700, 'x')) + "\n\n[axe]\nImageID=42\npicture: stock 42\n\n");
}

}  // namespace
}  // namespace tolvek::test
