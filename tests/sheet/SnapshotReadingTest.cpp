// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot reads a things file exactly as the engine does, so that tables, differences and
// merges see what the editor sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ini/IniErrors.h"
#include "ini/IniFile.h"
#include "ini/IniText.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ThingRows.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

using test::ScratchFolder;
using test::WriteBytes;

// Every section the engine lists, its keys and their values, against the snapshot's reading.
void ExpectSameReading(const std::string& bytes, const std::string& label) {
  SCOPED_TRACE(label);
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, bytes);
  ini::IniFile file(name);
  const FileSnapshot snapshot = FileSnapshot::FromBytes(bytes);

  std::vector<std::string> listed;
  file.ReadSections(listed);
  std::vector<std::string> seen;
  for (const SnapshotSection& section : snapshot.Sections()) seen.emplace_back(section.name);
  for (const auto duplicate : snapshot.Duplicates()) seen.emplace_back(duplicate);
  std::sort(listed.begin(), listed.end());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, listed);

  for (const SnapshotSection& section : snapshot.Sections()) {
    const std::string identifier(section.name);
    std::vector<std::string> keys;
    for (const KeyValue& key : KeyValuesOf(section)) {
      keys.emplace_back(key.name);
      EXPECT_EQ(file.ReadValue(identifier, key.name), std::string(key.value)) << identifier << " " << key.name;
      EXPECT_EQ(ini::Unquote(RawValueOf(section, key.name).value_or("-")), key.value);
    }
    EXPECT_EQ(keys, file.ReadKeys(identifier)) << identifier;
    // What an undo keeps of a section, taken from the snapshot instead of the engine.
    EXPECT_EQ(file.SectionText(identifier), std::string(section.bytes)) << identifier;
    EXPECT_EQ(file.SectionPlace(identifier), section.place) << identifier;
    const ThingRow row = RowOf(section);
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      const auto expected = file.ReadValue(identifier, ThingColumns()[column].name);
      const auto got = row.cells[column] ? std::optional<std::string>(*row.cells[column]) : std::nullopt;
      EXPECT_EQ(got, expected) << identifier << " " << ThingColumns()[column].name;
    }
  }
}

// No case states the values it expects: the engine's own reading is the measure, and the label
// only says which rule the bytes touch.
TEST(SnapshotReading, ReadsTrickyFilesAsTheEngineDoes) {
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"lines before the first section belong to no thing", "k=1\r\n; c\r\n[a]\r\nk=2\r\n"},
      {"duplicate sections: the first is read", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n"},
      {"duplicate keys: the first is read", "[a]\r\nForce=1\r\nFORCE=2\r\nforce=3\r\n"},
      {"quotes and blanks", "[a]\r\nName=\"  x  \"\r\nLuck = ' y '\r\nSpite=\"open\r\nReaction=\"\"\r\n"},
      {"LF, CR and no final line end", "[a]\nForce=1\r[b]\rForce=2\n[c]\r\nForce=3"},
      {"an empty-named section ends the one before", "[a]\r\nForce=1\r\n[]\r\nLuck=2\r\n[b]\r\nLuck=3\r\n"},
      {"section lines with notes and blanks", "  [ a ] ; note\r\n\tForce=1\r\n[b]]\r\nForce=2\r\n[c\r\nForce=3\r\n"},
      {"values holding = and keys holding blanks", "[a]\r\ng=h=4\r\nkey two=5\r\n=orphan\r\nnoequals\r\n"},
      {"Cyrillic names match without regard to case",
       "[\xCC\xC5\xD7]\r\nName=\xCC\xE5\xF7\r\n[\xEC\xE5\xF7]\r\nName=x\r\n[\xA8\xEB\xEA\xE0]\r\nName=y\r\n"},
      {"picture chunks", "[a]\r\nImageID=0\r\nImageNum=2\r\nImage0=4749\r\nimage1=46\r\nImage01=FF\r\n"},
      {"an empty file", ""},
  };
  for (const auto& c : cases) ExpectSameReading(c.bytes, c.label);
}

// Lines drawn from the pieces that the reading rules treat specially.
TEST(SnapshotReading, ReadsRandomFilesAsTheEngineDoes) {
  // Holds names that differ only in case, headers left open or empty, and lines without a key or
  // an equals sign, so that random neighbours form duplicates and odd sections.
  const std::vector<std::string> pieces = {
      "[a]",
      "[A]",
      "[b] ; x",
      " [c] ",
      "[]",
      "[d",
      "Force=1",
      "FORCE = 2 ",
      "Name=\"q\"",
      "Name='r'",
      "Luck=",
      "Luck=\" s \"",
      ";Force=9",
      "x",
      "=1",
      "Image0=4749",
      "ImageNum=1",
      "ImageID=0",
      "k=v=w",
      "\xCC\xE5\xF7=1",
      "[\xCC\xE5\xF7]",
      "[\xEC\xE5\xF7]",
      "",
  };
  // CRLF is listed twice and so ends about half of the lines. A CR followed by an empty piece
  // ending in LF also joins into a single CRLF.
  const std::vector<std::string> ends = {"\r\n", "\n", "\r", "\r\n"};
  // The fixed seed makes each run draw the same files, so a round named in a failure can be run
  // again.
  std::mt19937 random(20240601);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    // Gives 0 to 29 lines, so a round may also test an empty file.
    const int lines = static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i) bytes += pieces[random() % pieces.size()] + ends[random() % ends.size()];
    ExpectSameReading(bytes, "round " + std::to_string(round));
    // The helper's EXPECTs do not stop the loop by themselves. Ending at the first bad round keeps
    // its report from being buried under later ones.
    if (::testing::Test::HasFailure()) break;
  }
}

// A missing file and a folder both raise ReadError by default. Only a caller that asks for
// ReadAsEmpty gets an empty snapshot for a missing file.
TEST(SnapshotReading, RefusesWhatIsNotAReadableFile) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder.prt");
  EXPECT_THROW(FileSnapshot::Read(folder.File("missing.prt")), ini::ReadError);
  EXPECT_THROW(FileSnapshot::Read(folder.File("folder.prt")), ini::ReadError);
  const FileSnapshot empty = FileSnapshot::Read(folder.File("missing.prt"), FileSnapshot::Missing::ReadAsEmpty);
  EXPECT_TRUE(empty.Sections().empty());
  // The identity still records that there was no file, which an empty list of sections alone would
  // not tell.
  EXPECT_FALSE(empty.Identity().exists);
}

}  // namespace
}  // namespace tolvek::test
