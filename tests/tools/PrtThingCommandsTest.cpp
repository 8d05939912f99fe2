// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-prt check, show and picture, run as the built program on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/SqliteCatalogueWriter.h"
#include "ini/HexChunks.h"
#include "model/StatTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

// Runs the tool in `folder`: its current folder, where it looks for db.mdb.
ChildResult RunTool(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
  // The path of the built program is a compile-time macro. Each argument follows as an element of
  // its own, so a blank, a quote or a control byte in one needs no quoting here.
  std::vector<std::string> commandLine = {TOLVEK_PRT_PROGRAM};
  commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
  return RunProgram(commandLine, ChildOptions().InFolder(folder));
}

// The lines of a section in which every stat is "0" except the ones given (key=value lines).
std::string Section(const std::string& header, const std::vector<std::string>& lines, bool allStats = true) {
  // The texts given are the file's own bytes, so Cyrillic in them has to be written as
  // Windows-1251. With "sword", {"Name=a"} and allStats false the result is
  // "[sword]\r\nName=a\r\n".
  std::string text = "[" + header + "]\r\n";
  for (const auto& line : lines) text += line + "\r\n";
  if (allStats) {
    // The zeros go last on purpose: Force=-3 among the given lines is followed by a second
    // Force=0, and the thing still reads as -3. Without this block the stats are absent, which
    // makes a thing incomplete for `check`.
    for (const auto& stat : kStats) text += std::string(stat.key) + "=0\r\n";
  }
  return text;
}

// This source is UTF-8, and so is what the tool prints by default. Expected messages can therefore
// be typed as text, while names inside the files are escapes such as \xCC\xE5\xF7 for Меч.
const std::string kAntiAmulets = "АнтиОбереги не отрицательны. Проверьте пожалуйста.";
const std::string kAntiSkills = "АнтиНавыки не отрицательны. Проверьте пожалуйста.";

class PrtThingCommands : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    WriteBytes(file, text);
    return file;
  }
  ScratchFolder folder;
  // Must stay declared after `folder`: members are initialised in order of declaration, and this
  // one asks the folder for its path.
  std::string file = folder.File("things.prt");
};

// Five sections cover the mixes. "both" has two kinds of positive value and gets two messages,
// amulets before skills; "lacking" gets a warning and then the error for Force=abc; "fine" has a
// negative value only and prints nothing; "bare" has no name, so the quotes in its message are
// empty.
TEST_F(PrtThingCommands, CheckPrintsTheMessagesOfEveryThingInFileOrder) {
  // Lines read first win, so a key given before the stats overrides their "0".
  Write(Section("both", {"Name=both", "AntiPrLuck=3", "AntiAttack=1"}) +
        Section("lacking", {"Name=\xCC\xE5\xF7", "AntiPrLuck=3", "Force=abc"}) +
        Section("fine", {"Name=fine", "AntiPrShirk=-4"}) + Section("bare", {}, false) +
        Section("sentinel", {"Name=s", "AntiAccuracy=-1235423"}));
  // AntiAccuracy=-1235423 in the last section is a well-formed number, yet it must give the same
  // error as a stat that cannot be read.
  const ChildResult run = RunTool(folder.Path(), {"check", file});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, "both: " + kAntiAmulets + "\nboth: " + kAntiSkills + "\n" + "lacking: " + kAntiAmulets +
                         "\nlacking: Ошибка в параметрах вещи \"Меч\"\n" + "bare: Ошибка в параметрах вещи \"\"\n" +
                         "sentinel: Ошибка в параметрах вещи \"s\"\n");
}

// Completeness alone decides between 0 and 1: AntiHandFight=2 still exits with 0, and so does a
// file without sections. A path that cannot be read as a file gives 2, which keeps it apart from
// an incomplete thing.
TEST_F(PrtThingCommands, CheckExitCodesTellCompleteIncompleteAndUnreadable) {
  std::filesystem::create_directory(folder.Path() / "a-folder");
  const struct {
    const char* label;
    std::string text;  // the file; none for the unreadable cases
    std::string name;
    int exitCode;
  } cases[] = {
      {"every thing complete", Section("a", {}) + Section("b", {"AntiHandFight=2"}), file, 0},
      {"one thing incomplete", Section("a", {}) + Section("b", {}, false), file, 1},
      {"no sections", "; nothing here\r\n", file, 0},
      {"a missing file", "", folder.File("missing.prt"), 2},
      {"a folder", "", folder.File("a-folder"), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Cases that name the shared file replace its content first. The unreadable ones point
    // elsewhere, so nothing is written for them.
    if (c.name == file) Write(c.text);
    const ChildResult run = RunTool(folder.Path(), {"check", c.name});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.exitCode == 2) {
      // The error has to name the path as it was given, so that a user who checks several files
      // can tell which one failed.
      EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
    }
  }
}

TEST_F(PrtThingCommands, CheckAsJsonGivesOneObjectPerThing) {
  // The first thing has quotes in its name, which JSON must escape, and a positive AntiPrLuck,
  // which sets a flag but leaves it complete. The exit code of 1 comes from the second: its empty
  // Force= stands before the zeros, wins over Force=0 and counts as missing.
  Write(Section("sword", {"Name=\xCC\xE5\xF7 \"x\"", "AntiPrLuck=3"}) + Section("\xF9\xE8\xF2", {"Force="}));
  const ChildResult run = RunTool(folder.Path(), {"check", "--json", file});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // Each object ends with a line break and there is no enclosing array, so the output can be read
  // line by line. Identifier and name are both converted to UTF-8.
  EXPECT_EQ(run.out,
            "{\"identifier\":\"sword\",\"name\":\"Меч \\\"x\\\"\",\"complete\":true,"
            "\"antiAmuletsPositive\":true,\"antiSkillsPositive\":false,\"firstMissingStat\":\"\","
            "\"messages\":[\"" +
                kAntiAmulets +
                "\"]}\n"
                "{\"identifier\":\"щит\",\"name\":\"\",\"complete\":false,"
                "\"antiAmuletsPositive\":false,\"antiSkillsPositive\":false,\"firstMissingStat\":\"Force\","
                "\"messages\":[\"Ошибка в параметрах вещи \\\"\\\"\"]}\n");
}

// Splitting, key names and hex all come from the program's own ini helpers, so these files follow
// the real layout without repeating a chunk size here. ImageNum and the loop use the same count
// and cannot disagree.
std::string ChunkLines(const std::string& picture) {
  std::string lines = "ImageNum=" + std::to_string(ini::PictureChunkCount(picture.size())) + "\r\n";
  for (std::size_t i = 0; i < ini::PictureChunkCount(picture.size()); ++i) {
    lines += ini::PictureChunkKey(i) + "=" + ini::HexFromBytes(ini::PictureChunk(picture, i)) + "\r\n";
  }
  return lines;
}

TEST_F(PrtThingCommands, ShowPrintsTheThingInStoreOrderWithItsPicture) {
  const std::string gif = MakeGif(4, 1234);
  // ImageID=0 goes with a picture held in the section itself. The other keys are values that
  // `show` must give back unchanged, the type 99 and the negative Force included.
  Write(Section("sword", {"Name=\xCC\xE5\xF7", "ID=15731", "Type=99", "Force=-3", "ImageID=0"}) + ChunkLines(gif));
  const ChildResult run = RunTool(folder.Path(), {"show", file, "sword"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::string expected = "Name=Меч\nID=15731\nType=99\n";
  // The expected text walks kStats, so it follows the table when a stat is added. Only Force
  // differs from 0, because its given line precedes the zero that Section appends.
  for (const auto& stat : kStats) expected += std::string(stat.key) + (stat.key == "Force" ? "=-3\n" : "=0\n");
  expected += "ImageID=0\nPicture=custom, 1234 bytes, GIF89a, 4 frames\n";
  EXPECT_EQ(run.out, expected);
}

TEST_F(PrtThingCommands, ShowDescribesEveryKindOfPicture) {
  // Three frames are asked for and the data is cut, so the last one is incomplete: the tool is
  // expected to count 2 frames and report damage after frame 2.
  const std::string damaged = MakeCutGif(3);
  // The first three things carry their own bytes under ImageID=0. "stock" has a number instead and
  // no chunk lines, so its picture could only come from a catalogue.
  Write(Section("none", {"ImageID=0"}) + ChunkLines("") + Section("notgif", {"ImageID=0"}) + ChunkLines("PNG!PNG!") +
        Section("cut", {"ImageID=0"}) + ChunkLines(damaged) + Section("stock", {"ImageID=301"}));
  const struct {
    const char* identifier;
    std::string picture;
  } cases[] = {
      {"none", "Picture=none\n"},
      {"notgif", "Picture=custom, 8 bytes, not a GIF, damaged: Unknown GIF version\n"},
      {"cut", "Picture=custom, " + std::to_string(damaged.size()) +
                  " bytes, GIF89a, 2 frames, damaged: GIF data is damaged after frame 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    const ChildResult run = RunTool(folder.Path(), {"show", file, c.identifier});
    // A damaged picture or one that is no GIF is described, not treated as a failure: the exit
    // code stays 0 for all three.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The picture line comes last, so comparing the end of the output checks it without listing
    // every stat again.
    EXPECT_TRUE(run.out.ends_with(c.picture)) << run.out;
  }
  // No db.mdb in the tool's current folder: the stock reference stays, unread.
  const ChildResult stock = RunTool(folder.Path(), {"show", file, "stock"});
  // The line break before ImageID ties the match to a whole line. The reason after "not read: " is
  // left open.
  EXPECT_NE(stock.out.find("\nImageID=301\nPicture=stock 301, not read: "), std::string::npos) << stock.out;
}

TEST_F(PrtThingCommands, ShowOfAnIdentifierWithoutSectionGivesANewThingAndSaysSo) {
  Write(Section("sword", {"ID=16000"}));
  const ChildResult run = RunTool(folder.Path(), {"show", file, "added"});
  EXPECT_EQ(run.exitCode, 0);
  // The match stops at "ID=" because the number given to a new thing is not fixed by this test.
  EXPECT_TRUE(run.out.starts_with("Name=Новая вещь\nID=")) << run.out;
  EXPECT_NE(run.err.find("no section added"), std::string::npos) << run.err;
  // `show` only presents the new thing: the file must keep its bytes, with no section "added" in
  // it.
  EXPECT_EQ(ReadBytes(file), Section("sword", {"ID=16000"}));
}

// A things file may come from anyone: a name or an identifier that holds an escape sequence
// must reach the terminal as text, not as a command to it.
TEST_F(PrtThingCommands, ControlCharactersOfNamesAndIdentifiersArePrintedEscaped) {
  const std::string identifier = "ev\x1B[31mil";
  // Some literals are split in two because a \x escape takes in every hex digit that follows:
  // "\x9B2J" in one piece would read 9B2 as a single number.
  Write(Section(identifier,
                {"Name=\x1B]0;owned\x07\xCC\xE5\xF7",
                 "Force=\x9B"
                 "2J"},
                false) +
        Section("raw\xC2\x9B"
                "2J",
                {}));
  const std::string shownName = "\\x1B]0;owned\\x07Меч";
  // The two listings of the "raw" section differ for a reason. By default C2 9B is converted from
  // Windows-1251 to the printable В›. With --raw the bytes go out unconverted, and together they
  // are the UTF-8 form of a control character, so both must be escaped.
  const struct {
    std::vector<std::string> arguments;
    std::string out;  // what the standard output holds
    std::string err;  // what the standard error holds
  } cases[] = {
      {{"sections", file}, "ev\\x1B[31mil\nrawВ›2J\n", ""},
      {{"--raw", "sections", file}, "ev\\x1B[31mil\nraw\\xC2\\x9B2J\n", ""},
      {{"check", file}, "ev\\x1B[31mil: Ошибка в параметрах вещи \"" + shownName + "\"\n", ""},
      {{"show", file, identifier}, "Name=" + shownName + "\n", ""},
      {{"show", file, "x\x1B[2J"}, "", "no section x\\x1B[2J;"},
      {{"set", file, "new\x1B[2J", "Force", "3"}, "", "there is no section new\\x1B[2J yet"},
      {{"set", file, identifier, "Forse\x07", "\x1B[5m"},
       "",
       "section ev\\x1B[31mil has no key Forse\\x07 yet; it is added; did you mean Force?"},
      {{"set", file, identifier, "Luck", "\x1B[5m"},
       "",
       "Luck=\\x1B[5m does not read as a number by the integer text rule"},
  };
  for (const auto& c : cases) {
    // Reads the second argument, so every case needs at least two.
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
    // The `set` cases may change the file. Its bytes are kept here and put back at the end of the
    // loop body, so each case starts from the same sections and the order of the cases does not
    // matter.
    const std::string before = ReadBytes(file);
    const ChildResult run = RunTool(folder.Path(), c.arguments);
    // An empty expectation is found in any text, so "" means that this stream is not compared. The
    // exit code is not compared either, as the cases mix successes and failures.
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    for (const std::string& printed : {run.out, run.err}) {
      // This looks for bytes, not characters. Texts printed here must therefore avoid letters
      // whose UTF-8 holds 9B, such as Л (D0 9B), or a harmless line would fail the test.
      EXPECT_EQ(printed.find_first_of("\x1B\x07\x9B"), std::string::npos) << printed;
    }
    WriteBytes(file, before);
  }
}

TEST_F(PrtThingCommands, PictureWritesTheCustomBytesExactly) {
  const std::string gif = MakeGif(2, 1777);
  // Three sources of a picture: bytes in the section, an empty picture in the section, and a stock
  // number. Each must lead to a different exit code below.
  Write(Section("amulet", {"ImageID=0"}) + ChunkLines(gif) + Section("plain", {"ImageID=0"}) + ChunkLines("") +
        Section("stock", {"ImageID=301"}));
  const std::string out = folder.File("out.gif");
  ChildResult run = RunTool(folder.Path(), {"picture", file, "amulet", out});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The comparison covers all 1777 bytes, so hex decoding and the joining of chunks may neither
  // drop nor add one.
  EXPECT_EQ(ReadBytes(out), gif);

  run = RunTool(folder.Path(), {"picture", file, "plain", folder.File("none.gif")});
  // A thing without a picture is an ordinary answer and gives 1, where an error gives 2. No empty
  // output file may be left behind.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("none.gif")));

  run = RunTool(folder.Path(), {"picture", file, "stock", folder.File("stock.gif")});
  EXPECT_EQ(run.exitCode, 2) << "no db.mdb here";

  run = RunTool(folder.Path(), {"picture", file, "amulet", folder.File("no-folder/out.gif")});
  // The picture itself is readable, as the first run showed, so this failure comes from the output
  // path alone.
  EXPECT_EQ(run.exitCode, 2);
}

TEST_F(PrtThingCommands, StockPicturesComeFromTheCatalogueInTheCurrentFolder) {
  const std::string helmet = MakeGif(4, 2345);
  CatalogueTables tables;
  tables.thingTypes = {{3, "Шлем", true}};
  // Both pictures belong to type 3. The second is four bytes that are no GIF, which `show` must
  // describe by size without calling them damaged.
  tables.artImages = {{301, 3, helmet, 0, 0}, {401, 3, std::string("\x89PNG"), 0, 0}};
  WriteSqliteCatalogue(tables, (folder.Path() / "db.mdb").string());
  Write(Section("helmet", {"ImageID=301"}) + Section("png", {"ImageID=401"}) + Section("gone", {"ImageID=999"}));

  ChildResult run = RunTool(folder.Path(), {"show", file, "helmet"});
  EXPECT_TRUE(run.out.ends_with("ImageID=301\nPicture=stock 301, 2345 bytes, GIF89a, 4 frames\n"))
      << run.out << run.err;
  run = RunTool(folder.Path(), {"show", file, "png"});
  EXPECT_TRUE(run.out.ends_with("ImageID=401\nPicture=stock 401, 4 bytes, not a GIF\n")) << run.out << run.err;
  // "out.gif" is relative and must land in the tool's current folder, which is where the next
  // check reads it.
  run = RunTool(folder.Path(), {"picture", file, "helmet", "out.gif"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(folder.Path() / "out.gif"), helmet);

  // No row with that ID: the thing loads with an empty custom picture.
  run = RunTool(folder.Path(), {"show", file, "gone"});
  // The missing row also changes the number shown: the section says ImageID=999, but the loaded
  // thing has 0.
  EXPECT_TRUE(run.out.ends_with("ImageID=0\nPicture=none\n")) << run.out;
  run = RunTool(folder.Path(), {"picture", file, "gone", "gone.gif"});
  // After that fallback the thing counts as one without a picture, hence 1 and not the 2 of an
  // unreadable catalogue.
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
}  // namespace tolvek::test
