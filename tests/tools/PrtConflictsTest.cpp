// SPDX-License-Identifier: GPL-3.0-or-later
// The conflicts a merge marked, as the built program reports and resolves them: check names each
// by thing, key and line; resolve takes one side of all of them, of one thing's or of one key's.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sheet/ConflictMarkers.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/BulkToolRun.h"

namespace tolvek::test {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Fixes the line end to CR LF, as in the texts the tests write, since results are compared byte
// for byte.
std::string Block(const std::string& ours, const std::string& theirs) {
  return sheet::ConflictBlock(ours, theirs, "\r\n");
}

// OURS of the merge: sword's Force and picture changed both ways, bow changed in OURS and removed
// in THEIRS; THEIRS' change to axe's Name taken.
const std::string kAxe = "[axe]\r\nName=\xD1\xE5\xEA\xE8\xF0\xE0\r\n";
// Each argument fills one place with a whole block, one side's plain lines or nothing, so the same
// function builds the merged file and every resolved form of it.
std::string Marked(const std::string& force, const std::string& picture, const std::string& bow) {
  return "[sword]\r\nName=a\r\n" + force + picture + bow + kAxe;
}
// With one line on each side a block takes five lines: opening marker, our line, separator, their
// line, closing marker. The line numbers expected of check rest on this.
const std::string kForce = Block("Force=9\r\n", "Force=8\r\n");
const std::string kPicture = Block("ImageID=3\r\n", "ImageID=4\r\n");
// The section header lies inside the block and the empty side stands for the removal, so taking
// THEIRS drops the whole thing, not just its Luck.
const std::string kBow = Block("[bow]\r\nLuck=2\r\n", "");

// The merge whose result is Marked(kForce, kPicture, kBow), run by the program itself.
std::string MergedFile(ScratchFolder& folder) {
  const std::string base = "[sword]\r\nName=a\r\nForce=1\r\nImageID=1\r\n[bow]\r\nLuck=1\r\n[axe]\r\nName=a\r\n";
  const std::string ours = "[sword]\r\nName=a\r\nForce=9\r\nImageID=3\r\n[bow]\r\nLuck=2\r\n[axe]\r\nName=a\r\n";
  const std::string theirs = "[sword]\r\nName=a\r\nForce=8\r\nImageID=4\r\n" + kAxe;
  WriteBytes(folder.File("base.prt"), base);
  // OURS gets the name things.prt because the merge writes its result over its second file, which
  // is read back below and later given to check or resolve.
  WriteBytes(folder.File("things.prt"), ours);
  WriteBytes(folder.File("theirs.prt"), theirs);
  const CommandRun run = RunPrt({"merge", "base.prt", "things.prt", "theirs.prt"}, folder.Path());
  // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
  // function that returns a string. Exit code 1 tells that conflicts were marked.
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  const std::string marked = ReadBytes(folder.File("things.prt"));
  EXPECT_EQ(marked, Marked(kForce, kPicture, kBow));
  return folder.File("things.prt");
}

TEST(PrtCheck, NamesEachMarkedConflictByThingKeyAndLineAndExitsOne) {
  const struct {
    const char* label;
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {"as text",
       {},
       "sword: Force: a merge conflict, marked at line 3\n"
       "sword: ImageID: a merge conflict, marked at line 8\n"
       "bow: a merge conflict, marked at line 13\n"},
      {"as JSON",
       {"--json"},
       "{\"conflict\":{\"identifier\":\"sword\",\"key\":\"Force\",\"line\":3}}\n"
       "{\"conflict\":{\"identifier\":\"sword\",\"key\":\"ImageID\",\"line\":8}}\n"
       "{\"conflict\":{\"identifier\":\"bow\",\"key\":\"\",\"line\":13}}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const std::string file = MergedFile(folder);
    std::vector<std::string> words = {"check"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    words.push_back(file);
    const CommandRun run = RunPrt(words, folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, c.out);
    // The summary goes to the error stream and is the same with --json, so the standard output
    // holds nothing but one record a line.
    EXPECT_EQ(run.err, "tolvek-prt: " + file + " has 3 merge conflicts; tolvek-prt resolve " + file +
                           " --ours|--theirs [IDENTIFIER [KEY]] takes a side\n");
  }
}

TEST(PrtCheck, ReportsMarkersBeforeTheFirstThingAndThoseThatMakeNoBlock) {
  ScratchFolder folder;
  WriteBytes(folder.File("t.prt"),
             Block("; ours\r\n", "; theirs\r\n") + "[a]\r\nForce=1\r\n<<<<<<< ours\r\nLuck=1\r\n");
  const CommandRun run = RunPrt({"check", "t.prt"}, folder.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            "before the first thing: a merge conflict, marked at line 1\n"
            "line 8: a conflict marker \"<<<<<<<\" whose block is never closed\n");
}

// Identifiers and keys match in any case (SWORD, force), and the side may stand before or after
// them. Sword has two conflicts and bow one, so choosing sword resolves 2 and leaves 1.
TEST(PrtResolve, TakesOneSideOfAllOfAThingsOrOfAKeysConflicts) {
  const struct {
    const char* label;
    std::vector<std::string> choice;
    std::string resolved;
    std::string out;
  } cases[] = {
      {"all, ours",
       {"--ours"},
       Marked("Force=9\r\n", "ImageID=3\r\n", "[bow]\r\nLuck=2\r\n"),
       "3 conflicts resolved with OURS' side; 0 left in things.prt\n"},
      {"all, theirs",
       {"--theirs"},
       Marked("Force=8\r\n", "ImageID=4\r\n", ""),
       "3 conflicts resolved with THEIRS' side; 0 left in things.prt\n"},
      {"a thing, ours",
       {"--ours", "SWORD"},
       Marked("Force=9\r\n", "ImageID=3\r\n", kBow),
       "2 conflicts resolved with OURS' side; 1 left in things.prt\n"},
      {"a thing, theirs",
       {"bow", "--theirs"},
       Marked(kForce, kPicture, ""),
       "1 conflict resolved with THEIRS' side; 2 left in things.prt\n"},
      {"a key, ours",
       {"--ours", "sword", "ImageID"},
       Marked(kForce, "ImageID=3\r\n", kBow),
       "1 conflict resolved with OURS' side; 2 left in things.prt\n"},
      {"a key, theirs",
       {"--theirs", "sword", "force"},
       Marked("Force=8\r\n", kPicture, kBow),
       "1 conflict resolved with THEIRS' side; 2 left in things.prt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    MergedFile(folder);
    std::vector<std::string> words = {"resolve", "things.prt"};
    words.insert(words.end(), c.choice.begin(), c.choice.end());
    const CommandRun run = RunPrt(words, folder.Path());
    // Conflicts left over do not make resolve fail; it succeeds once it has taken the side of
    // those chosen.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(ReadBytes(folder.File("things.prt")), c.resolved);
  }
}

// Exit code 1 means there was nothing to resolve, 2 that the command or the file could not be
// used. A block before the first section belongs to no thing, so asking for a finds none.
TEST(PrtResolve, RefusesWhatItCannotTakeASideOfAndWritesNothing) {
  const std::string broken = "[a]\r\nForce=1\r\n" + Block("Luck=1\r\n", "Luck=2\r\n") + "=======\r\n";
  const struct {
    const char* label;
    std::string file;
    std::vector<std::string> words;
    int exitCode;
    std::string err;
  } cases[] = {
      {"no markers", "[a]\r\nForce=1\r\n", {"--ours"}, 1, "tolvek-prt: t.prt has no conflict markers\n"},
      {"no conflict of that thing",
       Block("; x\r\n", "") + "[a]\r\n",
       {"--theirs", "a"},
       1,
       "tolvek-prt: no conflict of a in t.prt\n"},
      {"no conflict of that key",
       "[a]\r\n" + Block("Force=1\r\n", ""),
       {"--theirs", "a", "Luck"},
       1,
       "tolvek-prt: no conflict of Luck of a in t.prt\n"},
      {"a marker that makes no block",
       broken,
       {"--ours"},
       2,
       "tolvek-prt: t.prt: line 8: a conflict marker outside its place in a block; nothing was resolved\n"},
      {"no side", broken, {}, 2, "tolvek-prt: resolve needs one of --ours and --theirs\n"},
      {"both sides", broken, {"--ours", "--theirs"}, 2, "tolvek-prt: resolve needs one of --ours and --theirs\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), c.file);
    std::vector<std::string> words = {"resolve", "t.prt"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const CommandRun run = RunPrt(words, folder.Path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Compares the first line only, its line end included. Without a line end find gives npos,
    // npos + 1 wraps to 0 and the empty text fails the comparison.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
    EXPECT_EQ(ReadBytes(folder.File("t.prt")), c.file);
  }
  ScratchFolder folder;
  const CommandRun missing = RunPrt({"resolve", "missing.prt", "--ours"}, folder.Path());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("Unable to read missing.prt"), std::string::npos) << missing.err;
  // A failed resolve must not leave a new file behind under the name it could not read.
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing.prt")));
}

}  // namespace
}  // namespace tolvek::test
