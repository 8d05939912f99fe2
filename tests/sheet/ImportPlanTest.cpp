// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a table into a things file: an unchanged table changes nothing, edited cells change
// only their keys, and everything that cannot be written is refused by its line and column
// before anything is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ini/Cp1251.h"
#include "ini/IniFile.h"
#include "model/Thing.h"
#include "sheet/CsvTable.h"
#include "sheet/ImportPlan.h"
#include "sheet/JsonTable.h"
#include "sheet/TableExport.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

using test::ChunkLines;
using test::ReadBytes;
using test::ScratchFolder;
using test::Section;
using test::WriteBytes;

// A file whose texts stress the way back: quotes that are taken off, blanks kept inside quotes,
// keys the section lacks, integers in other forms than decimal, Cyrillic, other tools' keys.
const std::string kAwkwardFile =
    "; made by hand\r\n" +
    Section("sword", {"Name=\"  \xCC\xE5\xF7  \"", "ID=$3D73", "Type= 5", "Force='-3'", "Luck=", "Spite=abc",
                      "Price=100", "ImageID=0"}) +
    ChunkLines("GIF89a-picture-bytes") + "\r\n" +
    Section("\xF9\xE8\xF2", {"Name=\xD9\xE8\xF2, \"\xE1\xEE\xEB\xFC\xF8\xEE\xE9\"; x", "ID=17000", "ImageID=42"},
            false) +
    "[bare]\r\n";

// Runs one table through reading, edits and planning with the file held only as bytes, so a case
// needs no disk. An exception from any of the steps passes to the caller, which the refusal tests
// rely on.
EditPlan PlanFor(const std::string& fileBytes, const std::string& csv, ImportOptions options = {}) {
  return PlanImport(FileSnapshot::FromBytes(fileBytes), EditsFromTable(ReadDelimited(csv)), options);
}

// Exports the awkward file, reads each text form back and plans it against the same snapshot, so
// any edit in the plan can only come from the way out and back. The calls give no delimiter, so
// ReadDelimited has to cope with both the semicolon and the tab.
TEST(ImportPlan, AnUnchangedExportChangesNothingInEveryFormat) {
  const FileSnapshot snapshot = FileSnapshot::FromBytes(kAwkwardFile);
  const TextTable exported = ThingsTable(snapshot);
  // An export without rows would also give an empty plan, so the count comes first. The three are
  // sword, the Cyrillic section and [bare], which has a row although it holds no keys.
  ASSERT_EQ(exported.records.size(), 3u);
  std::string csv;
  std::string tsv;
  std::string json;
  WriteDelimited(exported, ';', csv);
  WriteDelimited(exported, '\t', tsv);
  WriteJsonTable(exported, json);
  for (const TextTable& table : {ReadDelimited(csv), ReadDelimited(tsv), ReadJsonTable(json)}) {
    const EditPlan plan = PlanImport(snapshot, EditsFromTable(table), {});
    EXPECT_TRUE(plan.Empty()) << DifferenceText(DifferenceOf(plan));
  }
}

// Cells are written as typed, and read back as the file gives them: blanks at the ends and one
// pair of quotes taken off.
TEST(ImportPlan, EditedCellsChangeOnlyTheirKeysWrittenAsTyped) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, kAwkwardFile);
  const FileSnapshot snapshot = FileSnapshot::Read(name);
  const EditPlan plan = PlanImport(snapshot,
                                   EditsFromTable(ReadDelimited("Identifier,Name,Force,Type,ID\r\n"
                                                                "SWORD,\" Гром \",4, 5,15731\r\n"
                                                                "щит,Щит,,0,17000\r\n"
                                                                "bare,\"'quoted'\",,,\r\n")),
                                   {});
  ASSERT_EQ(plan.things.size(), 3u);
  const std::vector<KeyEdit>& sword = plan.things[0].keys;
  ASSERT_EQ(sword.size(), 2u) << "Type \" 5\" reads as the file's \" 5\"; ID 15731 is $3D73";
  EXPECT_EQ(sword[0].key, "Name");
  EXPECT_EQ(sword[0].stored, " \xC3\xF0\xEE\xEC ");
  EXPECT_EQ(sword[0].after, "\xC3\xF0\xEE\xEC");
  EXPECT_EQ(sword[1].key, "Force");
  EXPECT_EQ(sword[1].before, "-3");
  EXPECT_EQ(sword[1].stored, "4");
  const std::vector<KeyEdit>& shield = plan.things[1].keys;
  ASSERT_EQ(shield.size(), 2u) << "an empty Force where the section has none stays absent";
  EXPECT_EQ(shield[1].key, "Type");
  EXPECT_EQ(shield[1].before, std::nullopt);
  EXPECT_EQ(plan.things[2].keys.size(), 1u);

  ApplyPlan(*std::make_unique<ini::IniFile>(name), plan, snapshot.Identity());
  ini::IniFile file(name);
  EXPECT_EQ(file.ReadString("sword", "Name", ""), "\xC3\xF0\xEE\xEC");
  EXPECT_EQ(file.ReadString("sword", "Force", ""), "4");
  EXPECT_EQ(file.ReadString("bare", "Name", ""), "quoted");
  EXPECT_FALSE(file.ReadValue("\xF9\xE8\xF2", "Force"));
  // Every other line stays byte for byte.
  std::string expected = kAwkwardFile;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"Name=\"  \xCC\xE5\xF7  \"", "Name= \xC3\xF0\xEE\xEC "},
           {"Force='-3'", "Force=4"},
           {"Name=\xD9\xE8\xF2, \"\xE1\xEE\xEB\xFC\xF8\xEE\xE9\"; x", "Name=\xD9\xE8\xF2"},
           {"ImageID=42\r\n", "ImageID=42\r\nType=0\r\n"},
           {"[bare]\r\n", "[bare]\r\nName='quoted'\r\n"}}) {
    expected.replace(expected.find(from), from.size(), to);
  }
  EXPECT_EQ(ReadBytes(name), expected);
}

TEST(ImportPlan, RefusalsNameTheLineAndColumn) {
  const std::string file = Section("sword", {"ImageID=42"}) + Section("axe", {"ImageID=0"}) + ChunkLines("");
  const struct {
    const char* label;
    std::string csv;
    std::string refusal;
    ImportOptions options;
    Refusal::Kind kind;
    std::string text;  // what the refusal names
  } cases[] = {
      {"an unknown column",
       "Identifier,Forse\r\nsword,1\r\n",
       "line 1, column 2: unknown column Forse; did you mean Force?",
       {},
       Refusal::Kind::UnknownColumn,
       "Forse"},
      {"a column twice",
       "Identifier,Force,force\r\nsword,1,2\r\n",
       "line 1, column 3: the column Force appears twice",
       {},
       Refusal::Kind::RepeatedColumn,
       "Force"},
      {"no identifier column",
       "Name\r\nx\r\n",
       "the table has no Identifier column",
       {},
       Refusal::Kind::NoIdentifierColumn,
       ""},
      {"an unknown identifier",
       "Identifier,Force\r\naxe,1\r\nswrod,1\r\n",
       "line 3, column 1 (Identifier): no thing swrod in the file; did you mean sword?",
       {},
       Refusal::Kind::UnknownThing,
       "swrod"},
      {"an identifier twice",
       "Identifier,Force\r\nsword,1\r\nSWORD,2\r\n",
       "line 3, column 1 (Identifier): SWORD appears again: first on line 2",
       {},
       Refusal::Kind::RepeatedRow,
       "SWORD"},
      {"an empty identifier",
       "Identifier,Force\r\n,1\r\n",
       "line 2, column 1 (Identifier): a row without an identifier",
       {},
       Refusal::Kind::NoIdentifier,
       ""},
      {"a character Windows-1251 lacks",
       "Identifier,Name\r\nsword,日本\r\n",
       "line 2, column 2 (Name): holds \"日\", a character that Windows-1251 lacks",
       {},
       Refusal::Kind::UnwritableCharacter,
       "日"},
      {"a line break in a text",
       "Identifier,Name\r\nsword,\"two\nlines\"\r\n",
       "line 2, column 2 (Name): a line break cannot be written",
       {},
       Refusal::Kind::BadValue,
       "two\nlines"},
      {"an integer that is no number",
       "Identifier,Type\r\nsword,five\r\n",
       "line 2, column 2 (Type): five is not a whole number",
       {},
       Refusal::Kind::NotWholeNumber,
       "five"},
      {"a text too long for the old editor",
       "Identifier,Name\r\nsword," + std::string(2048, 'x') + "\r\n",
       "line 2, column 2 (Name): longer than 2047 characters",
       {},
       Refusal::Kind::BadValue,
       std::string(2048, 'x')},
      {"a stat that is no number, strictly",
       "Identifier,Force\r\nsword,abc\r\n",
       "line 2, column 2 (Force): abc does not read as a number by the integer text rule",
       {false, true, {}, {}},
       Refusal::Kind::NotANumberWhenStrict,
       "abc"},
      {"a new identifier the file cannot hold",
       "Identifier,Force\r\na]b,1\r\n",
       "line 2, column 1 (Identifier): an identifier cannot hold \"]\"",
       {true, false, {}, {}},
       Refusal::Kind::BadIdentifier,
       "a]b"},
      {"a picture for a stock picture",
       "Identifier,Force\r\nsword,1\r\n",
       "line 2, column 1 (picture): a picture is given for a thing with the stock picture 42",
       {false, false, [](std::string_view) { return std::optional<std::string>("GIF89a"); }, {}},
       Refusal::Kind::PictureForStockThing,
       ""},
      {"a picture that cannot be read",
       "Identifier,Force\r\naxe,1\r\n",
       "line 2, column 1 (picture): Unable to read x.gif",
       {false,
        false,
        [](std::string_view) -> std::optional<std::string> { throw std::runtime_error("Unable to read x.gif"); },
        {}},
       Refusal::Kind::PictureUnreadable,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      const EditPlan plan = PlanFor(file, c.csv, c.options);
      ADD_FAILURE() << "planned: " << DifferenceText(DifferenceOf(plan));
    } catch (const RefusedEdits& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.refusal), std::string::npos) << refused.what();
      const auto named = std::find_if(refused.Refusals().begin(), refused.Refusals().end(), [&](const Refusal& r) {
        return RefusalText(r).find(c.refusal) != std::string::npos;
      });
      ASSERT_NE(named, refused.Refusals().end()) << refused.what();
      EXPECT_EQ(named->kind, c.kind) << RefusalText(*named);
      EXPECT_EQ(named->text, c.text) << RefusalText(*named);
    }
  }
}

// Planning goes on past a bad cell or row and collects what it finds, so a user can mend a table
// in one pass.
TEST(ImportPlan, EveryRefusalIsListedAtOnce) {
  try {
    PlanFor(Section("sword", {}), "Identifier,Force,Type\r\nsword,x,y\r\nbow,1,1\r\nsword,1,1\r\n",
            {false, true, {}, {}});
    ADD_FAILURE() << "planned";
  } catch (const RefusedEdits& refused) {
    // An ASSERT, since the lines below index the list and would run past its end if it were
    // shorter.
    ASSERT_EQ(refused.Refusals().size(), 4u) << refused.what();
    EXPECT_EQ(refused.Refusals()[0].column, "Force");
    EXPECT_EQ(refused.Refusals()[1].column, "Type");
    EXPECT_EQ(refused.Refusals()[2].place.line, 3u);
    EXPECT_EQ(refused.Refusals()[3].place.line, 4u);
  }
}

// Creates three things that differ in what they leave out: an empty cell, a missing key and a null
// all have to end in a usable value.
TEST(ImportPlan, NewThingsGetANewThingsValuesAndFreshIds) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, Section("old", {"ID=16000"}) + Section("older", {"ID=16002"}));
  const FileSnapshot snapshot = FileSnapshot::Read(name);
  ImportOptions options;
  options.create = true;
  // Stands in for the source of the first ID to try, so the numbers expected below are fixed.
  options.idStart = [] { return 16000; };
  // Thing a comes before b, yet must not take the 16001 that b asks for. The IDs named anywhere in
  // the table therefore have to be known before the first free one is given out.
  const EditPlan plan =
      PlanImport(snapshot,
                 EditsFromTable(ReadJsonTable("[{\"Identifier\":\"a\",\"Force\":\"3\",\"Name\":\"\"},\n"
                                              " {\"Identifier\":\"b\",\"ID\":\"16001\",\"ImageID\":\"77\"},\n"
                                              " {\"Identifier\":\"c\",\"Luck\":null}]")),
                 options);
  ASSERT_EQ(plan.things.size(), 3u);
  EXPECT_EQ(PlanSummary(plan), "3 things added");
  ApplyPlan(*std::make_unique<ini::IniFile>(name), plan, snapshot.Identity());

  ini::IniFile file(name);
  std::vector<std::string> sections;
  file.ReadSections(sections);
  // New sections go after the existing ones, in the order of the table.
  EXPECT_EQ(sections, (std::vector<std::string>{"old", "older", "a", "b", "c"}));
  EXPECT_EQ(file.ReadString("a", "Name", ""), kNewThingName) << "an empty cell of a new thing: its value";
  EXPECT_EQ(file.ReadString("a", "ID", ""), "16003") << "16000 and 16002 are used, 16001 is given to b";
  EXPECT_EQ(file.ReadString("a", "Force", ""), "3");
  EXPECT_EQ(file.ReadString("a", "Type", ""), "0");
  EXPECT_EQ(file.ReadString("a", "ImageNum", ""), "1");
  // ReadValue tells a key with an empty value from a missing one, which ReadString with an empty
  // default cannot. A new thing without an ImageID gets a custom picture of one empty chunk.
  EXPECT_EQ(file.ReadValue("a", "Image0"), "");
  EXPECT_EQ(file.ReadString("b", "ID", ""), "16001");
  // ImageID 77 is a stock picture, so b has no chunks to count.
  EXPECT_EQ(file.ReadString("b", "ImageNum", ""), "0");
  EXPECT_EQ(file.ReadString("c", "ID", ""), "16004");
  EXPECT_EQ(file.ReadString("c", "Luck", ""), "0");
  // The keys in the order the store writes them.
  std::vector<std::string> expectedKeys = {"Name", "ID", "Type"};
  // Taking the stats from kStats keeps this expectation in step when a stat is added there.
  for (const auto& stat : kStats) expectedKeys.emplace_back(stat.key);
  expectedKeys.insert(expectedKeys.end(), {"ImageID", "ImageNum", "Image0"});
  EXPECT_EQ(file.ReadKeys("a"), expectedKeys);
}

// Covers five moves: a custom picture replaced, one given again unchanged, custom to stock, stock
// to custom with a picture, and stock to custom without one.
TEST(ImportPlan, PicturesFollowTheStoresRules) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  // 1200 bytes fill three chunks of 500, 500 and 200, so the one-chunk replacement leaves old
  // chunks behind to check.
  const std::string oldPicture(1200, 'o');
  WriteBytes(name, Section("custom", {"ImageID=0"}) + ChunkLines(oldPicture) + Section("same", {"ImageID=0"}) +
                       ChunkLines("GIF89a-same") + Section("tostock", {"ImageID=0"}) + ChunkLines("GIF89a-x") +
                       Section("tocustom", {"ImageID=42", "ImageNum=0"}) +
                       Section("toempty", {"ImageID=42", "ImageNum=0"}));
  const FileSnapshot snapshot = FileSnapshot::Read(name);
  const std::string newPicture = "GIF89a-new";
  ImportOptions options;
  // The lambda holds newPicture by reference, so that string has to outlive the planning call.
  // nullopt means that no picture is given for the thing.
  options.pictureFor = [&](std::string_view identifier) -> std::optional<std::string> {
    if (identifier == "custom" || identifier == "tocustom") return newPicture;
    if (identifier == "same") return std::string("GIF89a-same");
    return std::nullopt;
  };
  const EditPlan plan = PlanImport(
      snapshot,
      EditsFromTable(
          ReadDelimited("Identifier,ImageID\r\ncustom,0\r\nsame,0\r\ntostock,7\r\ntocustom,0\r\ntoempty,0\r\n")),
      options);
  // Five rows give four changes, because the picture for "same" equals the one stored and its
  // ImageID is already 0.
  ASSERT_EQ(plan.things.size(), 4u) << DifferenceText(DifferenceOf(plan));
  EXPECT_EQ(plan.things[0].pictureAfter, "custom, 10 bytes, " + ShortHash(newPicture));
  ApplyPlan(*std::make_unique<ini::IniFile>(name), plan, snapshot.Identity());

  ini::IniFile file(name);
  EXPECT_EQ(file.ReadString("custom", "ImageNum", ""), "1");
  // The new picture of 10 bytes fills only Image0 and ImageNum becomes 1. Image1 still holds bytes
  // 500 to 999 of the old one.
  EXPECT_EQ(file.ReadString("custom", "Image1", ""), ini::HexFromBytes(oldPicture.substr(500, 500)))
      << "chunks past ImageNum stay";
  EXPECT_EQ(file.ReadString("tostock", "ImageID", ""), "7");
  EXPECT_EQ(file.ReadString("tostock", "ImageNum", ""), "0");
  EXPECT_EQ(file.ReadString("tocustom", "ImageID", ""), "0");
  EXPECT_EQ(file.ReadString("tocustom", "Image0", ""), ini::HexFromBytes(newPicture));
  // Without a picture to store, a thing turned custom gets one empty chunk, as a new thing does.
  EXPECT_EQ(file.ReadString("toempty", "ImageNum", ""), "1");
  EXPECT_EQ(file.ReadValue("toempty", "Image0"), "");
}

// ApplyPlan compares the identity taken with the snapshot to the file as it is now, and throws
// before writing if they differ.
TEST(ImportPlan, APlanForAnOlderVersionWritesNothing) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, Section("sword", {}));
  const FileSnapshot snapshot = FileSnapshot::Read(name);
  const EditPlan plan = PlanImport(snapshot, EditsFromTable(ReadDelimited("Identifier,Force\r\nsword,5\r\n")), {});
  WriteBytes(name, Section("sword", {"Luck=1"}));
  // Opened after the second write, so this object is up to date and only the plan's snapshot is
  // old.
  ini::IniFile file(name);
  EXPECT_THROW(ApplyPlan(file, plan, snapshot.Identity()), StalePlanError);
  EXPECT_EQ(ReadBytes(name), Section("sword", {"Luck=1"}));
}

// Makes the second of two things unwritable, expects no trace of the first, then takes the bad key
// out and applies the same plan again.
TEST(ImportPlan, APlanIsWrittenWhollyOrNotAtAll) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, Section("a", {}) + Section("b", {}));
  const FileSnapshot snapshot = FileSnapshot::Read(name);
  EditPlan plan = PlanImport(snapshot, EditsFromTable(ReadDelimited("Identifier,Force\r\na,5\r\nb,6\r\n")), {});
  struct stat before {};
  ::stat(name.c_str(), &before);
  // A key holding an equals sign cannot be stored as one. It sits in the second thing, so writing
  // thing by thing would already have changed the first.
  plan.things[1].keys.push_back({"Bad=Key", std::nullopt, "x", "x"});
  ini::IniFile file(name);
  EXPECT_THROW(ApplyPlan(file, plan, snapshot.Identity()), ini::InvalidEntryError);
  EXPECT_EQ(ReadBytes(name), Section("a", {}) + Section("b", {}));
  // The failed attempt left the file as it was, so the snapshot's identity still holds and the
  // plan can be applied again. The same IniFile is used, so it must carry nothing over from the
  // failure.
  plan.things[1].keys.pop_back();
  ApplyPlan(file, plan, snapshot.Identity());
  struct stat after {};
  ::stat(name.c_str(), &after);
  // Writing in place would keep the inode. A new number shows that another file took over the
  // name.
  EXPECT_NE(after.st_ino, before.st_ino) << "written by one replacement of the file";
  EXPECT_EQ(file.ReadString("a", "Force", ""), "5");
  EXPECT_EQ(file.ReadString("b", "Force", ""), "6");
}

}  // namespace
}  // namespace tolvek::test
