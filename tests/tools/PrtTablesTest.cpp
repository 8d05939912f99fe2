// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-prt export and import, run as the built program on real files: round trips through CSV,
// TSV and JSON, refusals by line and column, dry runs and pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ini/HexChunks.h"
#include "ini/IniFile.h"
#include "model/PictureChunks.h"
#include "sheet/CsvTable.h"
#include "sheet/JsonTable.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/BulkToolRun.h"

namespace tolvek::test {
namespace {

using test::ChunkLines;
using test::ReadBytes;
using test::ScratchFolder;
using test::Section;
using test::WriteBytes;

// Tells whether a file was touched even when its bytes are equal: a replacement changes the inode,
// a write in place the time.
struct Stamp {
  ino_t inode = 0;
  std::int64_t mtimeNs = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

Stamp StampOf(const std::string& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  // The seconds are widened to 64 bits before they are multiplied by 1 000 000 000. A file that
  // cannot be examined gives zeros.
  return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Texts that stress the way out and back: Cyrillic, quotes that reading takes off, delimiters of
// every format, blanks kept inside quotes, empty texts, keys a thing lacks, integers written in
// other forms than decimal, other tools' keys, a custom and a stock picture.
std::string AwkwardThings(const std::string& picture) {
  // Three things in a fixed order that the tests below rely on: sword with a custom picture, щит
  // with stock picture 42 and few keys, and bare with none. ChunkLines directly follows sword's
  // keys, so the picture belongs to that section.
  return "; made by hand\r\n" +
         Section("sword", {"Name=\"  \xCC\xE5\xF7, \"\xC3\xF0\xEE\xE7\xE0\"; \t  \"", "ID=$3D73", "Type= 5",
                           "Force='-3'", "Luck=", "Spite=abc", "Price=100", "ImageID=0"}) +
         ChunkLines(picture) + "\r\n" +
         Section("\xF9\xE8\xF2", {"Name=\xD9\xE8\xF2\t\xE1\xEE\xEB\xFC\xF8\xEE\xE9", "ID=17000", "ImageID=42"}, false) +
         "[bare]\r\n";
}

struct Format {
  const char* label;
  // Options for export alone; import is given just the table and has to recognise its delimiter
  // and byte order mark by itself.
  std::vector<std::string> exportOptions;
  // The ending matters: import is run without --format on this name, and the helpers below choose
  // their reader and writer by it.
  const char* table;
};

// ExportWritesWhatSpreadsheetsOpen takes entries 1 and 4 by position, as CSV with semicolons and
// JSON, so a new format belongs at the end.
const Format kFormats[] = {
    {"CSV", {}, "t.csv"},
    {"CSV with semicolons", {"--delimiter", ";"}, "t.csv"},
    {"CSV without a byte order mark", {"--no-bom"}, "t.csv"},
    {"TSV", {"--format", "tsv"}, "t.tsv"},
    {"JSON", {"--format", "json"}, "t.json"},
};

// ReadDelimited is not told the delimiter, so one call serves commas, semicolons and tabs.
sheet::TextTable ParseTable(const std::string& text, const std::string& table) {
  return table.ends_with(".json") ? sheet::ReadJsonTable(text) : sheet::ReadDelimited(text);
}

// The counterpart of ParseTable: writes an edited table back in the form that export gave it.
std::string TableText(const sheet::TextTable& table, const Format& format) {
  std::string text;
  if (std::string(format.table).ends_with(".json")) {
    sheet::WriteJsonTable(table, text);
  } else {
    // back() may not be called on an empty list, hence the test before it. {"--delimiter", ";"}
    // ends in ";" and gives semicolons; {"--no-bom"} does not and gives commas.
    const bool semicolons = !format.exportOptions.empty() && format.exportOptions.back() == ";";
    sheet::WriteDelimited(table, std::string(format.table).ends_with(".tsv") ? '\t' : semicolons ? ';' : ',', text);
  }
  return text;
}

class PrtTables : public ::testing::Test {
 protected:
  // input is what the program reads from its standard input, used by the tests that name the table
  // "-".
  CommandRun Prt(const std::vector<std::string>& arguments, const std::string& input = "") {
    return RunPrt(arguments, folder.Path(), input);
  }
  // The table comes back as the run's standard output; a test that imports it has to write it to a
  // file first.
  CommandRun Export(const Format& format) {
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), format.exportOptions.begin(), format.exportOptions.end());
    arguments.push_back(file);
    return Prt(arguments);
  }

  // Declared before file, which is made from it.
  ScratchFolder folder;
  std::string file = folder.File("things.prt");
  std::string picture = test::MakeGif(3, 1234);
};

TEST_F(PrtTables, ImportingAnUnchangedExportChangesNoByteAndReplacesNothing) {
  const std::string original = AwkwardThings(picture);
  WriteBytes(file, original);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.label);
    const CommandRun exported = Export(format);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    WriteBytes(folder / format.table, exported.out);
    // Taken between the export and the import, so a difference afterwards can come from the import
    // alone.
    const Stamp before = StampOf(file);
    const CommandRun imported = Prt({"import", file, format.table});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "no changes\n");
    EXPECT_EQ(ReadBytes(file), original);
    // Equal bytes would not be enough: a file rewritten with the same content fails here by its
    // inode or its time.
    EXPECT_EQ(StampOf(file), before) << "not even replaced";
  }
}

TEST_F(PrtTables, ExportWritesWhatSpreadsheetsOpen) {
  // Section names are compared without regard to case, so [SWORD] repeats sword. Its Force=9 must
  // appear nowhere in the table.
  WriteBytes(file, AwkwardThings(picture) + "[SWORD]\r\nForce=9\r\n");
  const CommandRun csv = Export(kFormats[1]);
  EXPECT_TRUE(csv.out.starts_with("\xEF\xBB\xBFIdentifier;Name;ID;Type;MinDamage;")) << csv.out.substr(0, 60);
  // Reading took off the outer quotes of Name and kept the blanks inside them. CSV then quotes the
  // cell and doubles the inner quotes. The blank before Type's 5 is gone, while $3D73 stays as
  // written and does not become 15731.
  EXPECT_NE(csv.out.find("\r\nsword;\"  Меч, \"\"Гроза\"\"; \t  \";$3D73;5;"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\r\nbare;;;;"), std::string::npos) << "a thing without keys has empty cells";
  EXPECT_EQ(csv.out.find("SWORD"), std::string::npos) << "a repeated section is never read";
  EXPECT_EQ(csv.err, "tolvek-prt: " + file +
                         ": a later section [SWORD] repeats an identifier; it is never read and is "
                         "left out\n");
  // JSON can tell a missing key from an empty text: щит has no Type, which gives null where CSV
  // has an empty cell.
  const CommandRun json = Export(kFormats[4]);
  EXPECT_NE(json.out.find("{\"Identifier\":\"щит\",\"Name\":\"Щит\\tбольшой\",\"ID\":\"17000\",\"Type\":null,"),
            std::string::npos)
      << json.out;
}

TEST_F(PrtTables, OnlyTheEditedCellsChangeOnTheWayBack) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.label);
    WriteBytes(file, AwkwardThings(picture));
    const CommandRun first = Export(format);
    sheet::TextTable table = ParseTable(first.out, format.table);
    ASSERT_EQ(table.records.size(), 3u);
    const auto cell = [&](std::size_t row, const char* heading) -> sheet::TableCell& {
      const auto at = std::find(table.headings.begin(), table.headings.end(), heading) - table.headings.begin();
      return table.records[row].cells[static_cast<std::size_t>(at)];
    };
    cell(0, "Name") = {"Меч \"Гроза\"; ,\tx", true, {}};
    cell(0, "Force") = {"-7", true, {}};
    cell(1, "Luck") = {"  2 ", true, {}};
    WriteBytes(folder / format.table, TableText(table, format));
    const CommandRun imported = Prt({"import", file, format.table});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(imported.out.starts_with("2 things changed: 3 keys\n")) << imported.out;

    // Written as typed, the cell reads back without the blanks at its ends.
    cell(1, "Luck").text = "2";
    const CommandRun second = Export(format);
    const sheet::TextTable again = ParseTable(second.out, format.table);
    ASSERT_EQ(again.records.size(), table.records.size());
    for (std::size_t r = 0; r < table.records.size(); ++r) {
      for (std::size_t c = 0; c < table.headings.size(); ++c) {
        EXPECT_EQ(again.records[r].cells[c].text, table.records[r].cells[c].text)
            << table.headings[c] << " of row " << r;
      }
    }
    ini::IniFile stored(file);
    EXPECT_EQ(stored.ReadString("sword", "Name", ""), "\xCC\xE5\xF7 \"\xC3\xF0\xEE\xE7\xE0\"; ,\tx");
    EXPECT_EQ(stored.ReadString("\xF9\xE8\xF2", "Luck", ""), "2");
    EXPECT_EQ(stored.ReadString("sword", "Price", ""), "100");
    EXPECT_EQ(ReadPictureChunks(stored, "sword"), picture);
  }
}

TEST_F(PrtTables, ATableMadeByARussianSpreadsheetChangesTheCellsItNames) {
  WriteBytes(file, Section("sword", {"Name=\xCC\xE5\xF7"}) + Section("axe", {}));
  // Four cells are given but two differ: sword's Name is already Меч and axe's Force already 0.
  // What remains is sword's Force and axe's new Name. AXE finds the section axe, and the
  // semicolons are recognised without an option.
  WriteBytes(folder / "edited.csv", "\xEF\xBB\xBFIdentifier;Force;Name\r\nsword;5;Меч\r\nAXE;0;Топор\r\n");
  const CommandRun run = Prt({"import", file, "edited.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("2 things changed: 2 keys\n")) << run.out;
  std::string expected = Section("sword", {"Name=\xCC\xE5\xF7"}) + Section("axe", {});
  // find stops at the first Force=0, which is sword's; 7 is the length of that text.
  expected.replace(expected.find("Force=0"), 7, "Force=5");
  // Appending to the end of the text works because axe is the last section.
  expected += "Name=\xD2\xEE\xEF\xEE\xF0\r\n";  // after the last key of the section
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(PrtTables, RefusalsNameTheirLineAndColumnAndNothingIsWritten) {
  const std::string original = Section("sword", {}) + Section("axe", {});
  WriteBytes(file, original);
  const struct {
    const char* label;
    std::string table;
    std::vector<std::string> options;
    std::vector<std::string> messages;
  } cases[] = {
      {"cells that cannot be written",
       "Identifier,Force,Name,Type\r\nsword,1,ok,2\r\nswrod,1,x,2\r\naxe,abc,\"two\nlines\",x\r\nsword,2,y,3\r\n",
       {"--strict"},
       {"t.csv: line 3, column 1 (Identifier): no thing swrod in the file; did you mean sword?",
        "t.csv: line 4, column 2 (Force): abc does not read as a number",
        "t.csv: line 4, column 3 (Name): a line break cannot be written",
        "t.csv: line 5, column 4 (Type): x is not a whole number",
        "t.csv: line 6, column 1 (Identifier): sword appears again: first on line 2",
        "nothing was written to " + file}},
      {"an unknown column",
       "Identifier,Forse\r\nsword,1\r\n",
       {},
       {"t.csv: line 1, column 2: unknown column Forse; did you mean Force?"}},
      {"a quote never closed",
       "Identifier,Name\r\nsword,ok\r\naxe,\"open\r\n",
       {},
       {"t.csv: line 3, column 2: the quoted cell that begins here is never closed"}},
      {"JSON that is no table",
       "{}",
       {"--format", "json"},
       {"t.csv: line 1, column 1: a table must be an array of objects"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteBytes(folder / "t.csv", c.table);
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {file, "t.csv"});
    const CommandRun run = Prt(arguments);
    EXPECT_EQ(run.exitCode, 2);
    // One run has to report all the listed refusals, not stop at the first.
    for (const std::string& message : c.messages)
      EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
    EXPECT_EQ(ReadBytes(file), original);
  }
}

TEST_F(PrtTables, ADryRunPrintsTheChangesAndWritesNothing) {
  WriteBytes(file, Section("sword", {"Name=\xCC\xE5\xF7"}) + Section("axe", {}));
  const Stamp before = StampOf(file);
  // The table comes from standard input. sword's Name is unchanged, so its Force is the one
  // changed key, and bow, which the file lacks, is allowed by --create.
  const CommandRun run =
      Prt({"import", "--dry-run", "--create", file, "-"}, "Identifier,Name,Force\r\nsword,Меч,5\r\nbow,Лук,\r\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The output is checked at its start and its end, which leaves open the ID that bow is given.
  EXPECT_TRUE(run.out.starts_with("~ sword\n    Force: 0 → 5\n+ bow\n    + Name=Лук\n    + ID=")) << run.out;
  EXPECT_TRUE(run.out.ends_with("    picture: none\nwould change: 1 thing changed: 1 key; 1 thing added\n")) << run.out;
  EXPECT_EQ(StampOf(file), before);
}

TEST_F(PrtTables, PicturesGoOutAsFilesAndComeBackOnlyWhenChanged) {
  const std::string second = test::MakeGif(2, 600);
  // Four kinds of thing: a custom picture, a stock one, a custom one whose identifier is no usable
  // file name, and ImageID 0 without any picture bytes. Two of them have a picture to write out.
  WriteBytes(file, Section("sword", {"ImageID=0"}) + ChunkLines(picture) + Section("axe", {"ImageID=42"}) +
                       Section("..", {"ImageID=0"}) + ChunkLines(second) + Section("none", {"ImageID=0"}) +
                       ChunkLines(""));
  const CommandRun exported = Prt({"export", "--pictures", "pics", file});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.err, "tolvek-prt: 2 pictures written to pics\n");
  EXPECT_EQ(ReadBytes(folder / "pics" / "sword.gif"), picture);
  // Each dot of the identifier is written as %2E, its code in hexadecimal, and the import below
  // finds the picture again under that name.
  EXPECT_EQ(ReadBytes(folder / "pics" / "%2E%2E.gif"), second);
  EXPECT_FALSE(std::filesystem::exists(folder / "pics" / "axe.gif")) << "a stock picture is the catalogue's";
  EXPECT_FALSE(std::filesystem::exists(folder / "pics" / "none.gif"));
  WriteBytes(folder / "t.csv", exported.out);

  // The exported files equal the stored pictures, so giving the folder again changes nothing.
  CommandRun imported = Prt({"import", "--pictures", "pics", file, "t.csv"});
  EXPECT_EQ(imported.out, "no changes\n") << imported.err;
  imported = Prt({"import", "--pictures", "pictures", file, "t.csv"});
  EXPECT_EQ(imported.exitCode, 2) << "a misspelt folder is no folder without pictures";
  EXPECT_NE(imported.err.find("pictures is not a folder of pictures"), std::string::npos) << imported.err;
  const std::string replacement = test::MakeGif(5, 2100);
  WriteBytes(folder / "pics" / "sword.gif", replacement);
  // axe uses stock picture 42, so a file for it contradicts the table. The whole import is
  // refused, including the valid new picture for sword.
  WriteBytes(folder / "pics" / "axe.gif", replacement);
  imported = Prt({"import", "--pictures", "pics", file, "t.csv"});
  EXPECT_EQ(imported.exitCode, 2);
  EXPECT_NE(imported.err.find("line 3, column 1 (picture): a picture is given for a thing with the stock picture 42"),
            std::string::npos)
      << imported.err;
  std::filesystem::remove(folder / "pics" / "axe.gif");
  // With axe.gif gone the same import succeeds. That sword's picture still counts as changed shows
  // that the refused run had not written it.
  imported = Prt({"import", "--pictures", "pics", file, "t.csv"});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_TRUE(imported.out.starts_with("1 thing changed: 0 keys, 1 picture\n")) << imported.out;
  ini::IniFile stored(file);
  EXPECT_EQ(ReadPictureChunks(stored, "sword"), replacement);
  EXPECT_EQ(ReadPictureChunks(stored, ".."), second);
}

TEST_F(PrtTables, CreateMakesTheFileAndTheChecksRunAfterTheWrite) {
  // ring gives an empty Force and amulet gives none. The line break between the two objects is
  // ordinary JSON white space.
  const std::string table =
      "[{\"Identifier\":\"amulet\",\"AntiPrLuck\":\"3\"},\n{\"Identifier\":\"ring\",\"Force\":\"\",\"Name\":\"Кольцо\"}"
      "]";
  // Without --create a missing file is an error, and the run must not make one.
  const CommandRun refused = Prt({"import", file, "-", "--format", "json"}, table);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("Unable to read " + file), std::string::npos) << refused.err;
  const CommandRun run = Prt({"import", "--create", file, "-", "--format", "json"}, table);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The check's message about amulet follows the summary and does not change the exit code, since
  // the things are already written.
  EXPECT_EQ(run.out, "2 things added\namulet: АнтиОбереги не отрицательны. Проверьте пожалуйста.\n");
  ini::IniFile stored(file);
  std::vector<std::string> sections;
  stored.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"amulet", "ring"}));
  EXPECT_EQ(stored.ReadString("ring", "Name", ""), "\xCA\xEE\xEB\xFC\xF6\xEE");
  // The empty text given for a new thing's Force was stored as 0.
  EXPECT_EQ(stored.ReadString("ring", "Force", ""), "0");
  // Neither object gives an ID, so the import has to choose them, and two things added in one run
  // must not get the same one.
  EXPECT_NE(stored.ReadString("amulet", "ID", ""), stored.ReadString("ring", "ID", ""));
}

// A GIF that the picture reader takes but no GIF allows (here a logical screen 0 pixels wide) is
// taken, with a word of warning.
TEST_F(PrtTables, InvalidGifsThatDecodeAreTakenWithAWarning) {
  const std::string flawed = test::WithScreen(test::MakeGif(2), 0, 1);
  WriteBytes(file,
             Section("sword", {"ImageID=0"}) + ChunkLines("") + Section("axe", {"ImageID=0"}) + ChunkLines(flawed));
  std::filesystem::create_directory(folder / "pics");
  WriteBytes(folder / "pics" / "sword.gif", flawed);
  WriteBytes(folder / "t.csv", "Identifier\r\nsword\r\n");
  const CommandRun imported = Prt({"import", "--pictures", "pics", file, "t.csv"});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_TRUE(imported.err.starts_with(
      "tolvek-prt: warning: pics/sword.gif is not a valid GIF: its logical screen is 0 pixels wide or tall\n"))
      << imported.err;
  EXPECT_EQ(ReadPictureChunks(*std::make_unique<ini::IniFile>(file), "sword"), flawed);

  const CommandRun written = Prt({"picture", file, "axe", "axe.gif"});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.err,
            "tolvek-prt: warning: the picture is not a valid GIF: its logical screen is 0 pixels wide or tall\n");
  EXPECT_EQ(ReadBytes(folder / "axe.gif"), flawed);
  EXPECT_EQ(Prt({"picture", file, "sword", "sword.gif"}).err,
            "tolvek-prt: warning: the picture is not a valid GIF: its logical screen is 0 pixels wide or tall\n");
}

// What --pictures takes from its folder: a GIF that is a regular file of it, nothing else. A
// received folder may hold a link named like a picture to a file of the user's.
TEST_F(PrtTables, PicturesComeOnlyFromGifFilesInsideTheirFolder) {
  const std::string gif = test::MakeGif(2, 700);
  const std::string secret = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEA\n";
  const struct {
    const char* label;
    std::function<void(const std::filesystem::path& pictures, const std::filesystem::path& outside)> make;
    const char* refusal;  // what the refusal says after its place; nullptr: the picture is taken
  } cases[] = {
      {"a GIF", [&](const auto& pictures, const auto&) { WriteBytes(pictures / "sword.gif", gif); }, nullptr},
      {"a link to a GIF",
       [&](const auto& pictures, const auto& outside) {
         WriteBytes(outside / "sword.gif", gif);
         std::filesystem::create_symlink(outside / "sword.gif", pictures / "sword.gif");
       },
       "Unable to read pics/sword.gif: a symbolic link, not a file"},
      {"a link to a file that is no GIF",
       [&](const auto& pictures, const auto& outside) {
         WriteBytes(outside / "id_rsa", secret);
         std::filesystem::create_symlink(outside / "id_rsa", pictures / "sword.gif");
       },
       "Unable to read pics/sword.gif: a symbolic link, not a file"},
      {"a file that is no GIF", [&](const auto& pictures, const auto&) { WriteBytes(pictures / "sword.gif", secret); },
       "pics/sword.gif is not a GIF picture"},
      {"a damaged GIF",
       [&](const auto& pictures, const auto&) { WriteBytes(pictures / "sword.gif", test::MakeCutGif(2)); },
       "pics/sword.gif is a GIF picture that cannot be taken: GIF data is damaged after frame 1"},
      {"a FIFO that no one writes to",
       [&](const auto& pictures, const auto&) { ASSERT_EQ(::mkfifo((pictures / "sword.gif").c_str(), 0600), 0); },
       "Unable to read pics/sword.gif: not a regular file"},
  };
  const std::string things = Section("sword", {"ImageID=0"}) + ChunkLines("") + Section("axe", {"ImageID=0"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder outside;
    std::filesystem::remove_all(folder / "pics");
    std::filesystem::create_directory(folder / "pics");
    c.make(folder / "pics", outside.Path());
    WriteBytes(file, things);
    WriteBytes(folder / "t.csv", "Identifier\r\naxe\r\nsword\r\n");
    const CommandRun run = Prt({"import", "--pictures", "pics", file, "t.csv"});
    if (c.refusal == nullptr) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(ReadPictureChunks(*std::make_unique<ini::IniFile>(file), "sword"), gif);
      continue;
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with(std::string("tolvek-prt: t.csv: line 3, column 1 (picture): ") + c.refusal + "\n"))
        << run.err;
    EXPECT_NE(run.err.find("nothing was written to " + file), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(file), things);
  }
}

}  // namespace
}  // namespace tolvek::test
