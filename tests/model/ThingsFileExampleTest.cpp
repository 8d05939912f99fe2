// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/HexChunks.h"
#include "ini/IniFile.h"
#include "model/StatTable.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

// The keys of a thing in the order the store writes them, through the file's own operations.
void StoreThing(ini::IniFile& file, const std::string& section, const std::string& name, std::int32_t id,
                std::int32_t type, const std::vector<std::string>& stats, const std::string& picture) {
  // The count goes in before the chunks, so ImageNum stands above Image0 in the file.
  // AShorterPictureLeavesTheLaterChunksInPlace reads the file's bytes as soon as this returns,
  // without calling UpdateFile, so the group has to be on disk by then.
  file.WriteGroup([&] {
    file.WriteString(section, "Name", name);
    file.WriteInteger(section, "ID", id);
    file.WriteInteger(section, "Type", type);
    // Reads one entry of stats for each row of kStats without checking the length, so callers must
    // pass at least kStatCount strings, in the order of kStats.
    for (std::size_t i = 0; i < kStatCount; ++i) file.WriteString(section, kStats[i].key, stats[i]);
    file.WriteInteger(section, "ImageID", 0);
    // An empty picture still counts as one chunk: the sword's picture is "" and its section ends
    // with ImageNum=1 and an empty Image0.
    const std::size_t chunks = ini::PictureChunkCount(picture.size());
    file.WriteInteger(section, "ImageNum", static_cast<std::int32_t>(chunks));
    for (std::size_t i = 0; i < chunks; ++i)
      file.WriteBinaryStream(section, ini::PictureChunkKey(i), ini::PictureChunk(picture, i));
  });
}

std::string ReadPicture(ini::IniFile& file, const std::string& section) {
  std::string picture;
  // The stored count decides where reading stops. A section without ImageNum reads as an empty
  // picture, and chunks left beyond the count are ignored.
  const std::int32_t chunks = file.ReadInteger(section, "ImageNum", 0);
  for (std::int32_t i = 0; i < chunks; ++i) {
    // Each call appends its decoded bytes to picture, so the chunks have to be read in ascending
    // order: 1234 bytes come back as 500, 500 and 234.
    file.ReadBinaryStream(section, ini::PictureChunkKey(static_cast<std::size_t>(i)), picture);
  }
  return picture;
}

// Starts with "0" for every stat, then sets three by position. The indexes follow the order of
// kStats, so reordering that table gives these values to other keys.
std::vector<std::string> SwordStats() {
  std::vector<std::string> stats(kStatCount, "0");
  stats[0] = "2";  // MinDamage
  stats[1] = "4";  // MaxDamage
  stats[2] = "3";  // Force
  return stats;
}

// Compares the whole file byte for byte, so a new, renamed or moved entry in kStats has to be
// matched in the expected text.
TEST(ThingsFileExample, TheSwordIsStoredLineForLine) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  ini::IniFile file(name);
  // The name is three bytes above 0x7F. They must reach the file and come back through ReadString
  // unchanged, with no conversion of encoding.
  StoreThing(file, "sword", "\xCC\xE5\xF7", 15731, 5, SwordStats(), "");
  file.UpdateFile();
  const std::string expected =
      "[sword]\r\nName=\xCC\xE5\xF7\r\nID=15731\r\nType=5\r\nMinDamage=2\r\nMaxDamage=4\r\nForce=3\r\n"
      "Dexterity=0\r\nReaction=0\r\nSpite=0\r\nLuck=0\r\nConstitution=0\r\nHandFight=0\r\nProtection=0\r\n"
      "Attack=0\r\nAccuracy=0\r\nPrShirk=0\r\nPrLuck=0\r\nPrRespon=0\r\nPrCritical=0\r\nAntiPrShirk=0\r\n"
      "AntiPrLuck=0\r\nAntiPrRespon=0\r\nAntiPrCritical=0\r\nArmorHead=0\r\nArmorBody=0\r\nArmorHands=0\r\n"
      "ArmorFoots=0\r\nAntiHandFight=0\r\nAntiProtection=0\r\nAntiAttack=0\r\nAntiAccuracy=0\r\nImageID=0\r\n"
      "ImageNum=1\r\nImage0=\r\n";
  EXPECT_EQ(ReadBytes(name), expected);

  // A second IniFile on the same path takes its values from the disk, not from what the first one
  // holds in memory.
  ini::IniFile again(name);
  std::vector<std::string> sections;
  again.ReadSections(sections);
  EXPECT_EQ(sections, std::vector<std::string>{"sword"});
  // Section names match without regard to case: the file has [sword].
  EXPECT_EQ(again.ReadString("SWORD", "Name", ""), "\xCC\xE5\xF7");
  EXPECT_EQ(again.ReadInteger("sword", "ID", 0), 15731);
  EXPECT_EQ(again.ReadString("sword", "Force", ""), "3");
  // ReadValue gives an optional, so this passes only if the key Image0 is present with an empty
  // value; a missing key would not equal "".
  EXPECT_EQ(again.ReadValue("sword", "Image0"), "");
  EXPECT_EQ(ReadPicture(again, "sword"), "");
}

TEST(ThingsFileExample, PicturesBecomeChunksOfAtMost1000HexCharacters) {
  const struct {
    std::size_t size;
    // Lengths are in hex characters, two for each byte. 1234 bytes split into 500, 500 and 234,
    // which gives 1000, 1000 and 468.
    std::vector<std::size_t> chunkLengths;
  } cases[] = {
      {0, {0}},
      {1, {2}},
      {499, {998}},
      {500, {1000}},
      {501, {1000, 2}},
      {1000, {1000, 1000}},
      {1001, {1000, 1000, 2}},
      {1234, {1000, 1000, 468}},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("things.prt");
    std::string picture(c.size, '\0');
    // The pattern makes neighbouring chunks differ, so swapped or repeated ones are noticed: byte
    // 0 is 1, byte 500 is 6501 mod 256 = 101 and byte 1000 is 201.
    for (std::size_t i = 0; i < c.size; ++i) picture[i] = static_cast<char>(i * 13 + 1);
    {
      ini::IniFile file(name);
      StoreThing(file, "t", "n", 1, 1, std::vector<std::string>(kStatCount, "0"), picture);
    }
    ini::IniFile file(name);
    EXPECT_EQ(file.ReadInteger("t", "ImageNum", -1), static_cast<std::int32_t>(c.chunkLengths.size())) << c.size;
    for (std::size_t i = 0; i < c.chunkLengths.size(); ++i) {
      // The default "missing" has 7 characters, a length no case expects. With "" as default, an
      // absent Image0 would pass for the empty picture.
      EXPECT_EQ(file.ReadString("t", ini::PictureChunkKey(i), "missing").size(), c.chunkLengths[i]) << c.size;
    }
    // No chunk may follow the last one: 500 bytes fill Image0 exactly and must not add an empty
    // Image1.
    EXPECT_FALSE(file.ReadValue("t", ini::PictureChunkKey(c.chunkLengths.size())).has_value()) << c.size;
    EXPECT_EQ(ReadPicture(file, "t"), picture) << c.size;
  }
}

TEST(ThingsFileExample, LowerCaseChunksReadLikeUpperCase) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  // The chunks hold 5 and 3 bytes, far below the 1000 characters the writer uses, so reading must
  // not depend on full chunks.
  WriteBytes(name, "[t]\r\nImageID=0\r\nImageNum=2\r\nImage0=4749463839\r\nImage1=61ff3b\r\n");
  ini::IniFile lower(name);
  WriteBytes(folder.File("upper.prt"), "[t]\r\nImageID=0\r\nImageNum=2\r\nImage0=4749463839\r\nImage1=61FF3B\r\n");
  ini::IniFile upper(folder.File("upper.prt"));
  EXPECT_EQ(ReadPicture(lower, "t"), "GIF89a\xFF;");
  EXPECT_EQ(ReadPicture(lower, "t"), ReadPicture(upper, "t"));
}

TEST(ThingsFileExample, AShorterPictureLeavesTheLaterChunksInPlace) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  ini::IniFile file(name);
  const std::vector<std::string> stats(kStatCount, "0");
  StoreThing(file, "t", "n", 1, 1, stats, std::string(1234, 'a'));
  const std::string before = ReadBytes(name);
  // Taken before the second store, so that the lines found afterwards are compared with their old
  // contents.
  const std::string image1 = "Image1=" + file.ReadString("t", "Image1", "") + "\r\n";
  const std::string image2 = "Image2=" + file.ReadString("t", "Image2", "") + "\r\n";
  StoreThing(file, "t", "n", 1, 1, stats, "bc");
  const std::string after = ReadBytes(name);
  EXPECT_NE(after.find("ImageNum=1\r\nImage0=6263\r\n" + image1 + image2), std::string::npos);
  // Image0 shrinks from 1000 hex characters to the 4 of "6263", while ImageNum goes from 3 to 1
  // and keeps its one digit.
  EXPECT_EQ(after.size(), before.size() - 1000 + 4);  // only Image0 and the digit of ImageNum changed
  EXPECT_EQ(ReadPicture(file, "t"), "bc");
}

}  // namespace
}  // namespace tolvek::test
