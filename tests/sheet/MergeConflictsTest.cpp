// SPDX-License-Identifier: GPL-3.0-or-later
// A merge with conflicts: every clean change written, each conflict between git's markers where
// it stands, found again as the conflict it is.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ini/IniFile.h"
#include "sheet/ConflictMarkers.h"
#include "sheet/ThingPicture.h"
#include "sheet/ThingsMerge.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

using test::ChunkLines;
using test::ReadBytes;
using test::ScratchFolder;
using test::Section;
using test::WriteBytes;

std::string Block(const std::string& ours, const std::string& theirs) {
  return sheet::ConflictBlock(ours, theirs, "\r\n");
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Each conflict as its thing and key, in file order.
using ThingAndKey = std::pair<std::string, std::string>;

TEST(MergeConflicts, KeepTheirCleanChangesAndMarkEachConflictWhereItStands) {
  const std::string picture(700, 'p');
  const std::string oursPicture = ChunkLines(picture.substr(0, 600));
  const std::string theirPicture = ChunkLines(picture.substr(0, 650));
  const struct {
    const char* label;
    std::string base;
    std::string ours;
    std::string theirs;
    std::string merged;
    std::vector<std::string> conflicts;
    std::vector<ThingAndKey> marked;
  } cases[] = {
      {"a key changed both ways, other things changed on their side",
       Lines({"[sword]", "Name=\xCC\xE5\xF7", "Force=1", "[axe]", "Name=\xD2\xEE\xEF\xEE\xF0", "[bow]", "Luck=1"}),
       Lines({"[sword]", "Name=\xCC\xE5\xF7", "Force=9", "[axe]", "Name=\xD2\xEE\xEF\xEE\xF0", "[bow]", "Luck=1"}),
       Lines({"[sword]", "Name=\xCC\xE5\xF7", "Force=8", "[axe]", "Name=\xD1\xE5\xEA\xE8\xF0\xE0", "[bow]", "Luck=4"}),
       Lines({"[sword]", "Name=\xCC\xE5\xF7"}) + Block("Force=9\r\n", "Force=8\r\n") +
           Lines({"[axe]", "Name=\xD1\xE5\xEA\xE8\xF0\xE0", "[bow]", "Luck=4"}),
       {"sword: Force: BASE 1, OURS 9, THEIRS 8"},
       {{"sword", "Force"}}},
      {"a key changed both ways beside one changed on their side",
       Lines({"[sword]", "Force=1", "Luck=1"}),
       Lines({"[sword]", "Force=9", "Luck=1"}),
       Lines({"[sword]", "force = 8", "Luck=4"}),
       "[sword]\r\n" + Block("Force=9\r\n", "Force=8\r\n") + "Luck=4\r\n",
       {"sword: force: BASE 1, OURS 9, THEIRS 8"},
       {{"sword", "Force"}}},
      {"a key their side removed",
       Lines({"[a]", "Force=1", "Luck=1"}),
       Lines({"[a]", "Force=1", "Luck=1"}),
       Lines({"[a]", "Force=2"}),
       "[a]\r\nForce=2\r\n" + Block("Luck=1\r\n", ""),
       {"a: Luck: removed in THEIRS, and a merge does not remove keys"},
       {{"a", "Luck"}}},
      {"a key our side removed and theirs changed, after a key theirs added",
       Lines({"[a]", "Force=1", "Luck=1"}),
       Lines({"[a]", "Force=1"}),
       Lines({"[a]", "Force=1", "Luck=5", "Spite=2"}),
       "[a]\r\nForce=1\r\nSpite=2\r\n" + Block("", "Luck=5\r\n"),
       {"a: Luck: BASE 1, OURS (absent), THEIRS 5"},
       {{"a", "Luck"}}},
      {"a thing added on both sides",
       Lines({"[a]"}),
       Lines({"[a]", "[club]", "Force=1"}),
       Lines({"[a]", "[club]", "Force=2"}),
       "[a]\r\n[club]\r\n" + Block("Force=1\r\n", "Force=2\r\n"),
       {"club: Force: BASE (absent), OURS 1, THEIRS 2"},
       {{"club", "Force"}}},
      {"the picture changed both ways, the name on their side",
       "[sword]\r\nName=a\r\nImageID=0\r\n" + ChunkLines(picture),
       "[sword]\r\nName=a\r\nImageID=0\r\n" + oursPicture,
       "[sword]\r\nName=b\r\nImageID=0\r\n" + theirPicture,
       "[sword]\r\nName=b\r\n" + Block("ImageID=0\r\n" + oursPicture, "ImageID=0\r\n" + theirPicture),
       {"sword: picture: BASE custom, 700 bytes, " + sheet::ShortHash(picture) + ", OURS custom, 600 bytes, " +
        sheet::ShortHash(picture.substr(0, 600)) + ", THEIRS custom, 650 bytes, " +
        sheet::ShortHash(picture.substr(0, 650))},
       {{"sword", "ImageID"}}},
      {"a thing our side changed and theirs removed",
       Lines({"[sword]", "Force=1", "[bow]", "Force=1", "[axe]", "Force=1"}),
       Lines({"[sword]", "Force=1", "[bow]", "Force=5", "[axe]", "Force=1"}),
       Lines({"[sword]", "Force=1", "[axe]", "Force=4"}),
       "[sword]\r\nForce=1\r\n" + Block("[bow]\r\nForce=5\r\n", "") + "[axe]\r\nForce=4\r\n",
       {"bow: changed in OURS, removed in THEIRS"},
       {{"bow", ""}}},
      {"a thing our side removed and theirs changed",
       Lines({"[sword]", "Force=1", "[axe]", "Force=1"}),
       "[sword]\r\nForce=2",
       Lines({"[sword]", "Force=1", "[axe]", "Force=4"}),
       "[sword]\r\nForce=2\r\n" + Block("", "[axe]\r\nForce=4\r\n"),
       {"axe: removed in OURS, changed in THEIRS"},
       {{"axe", ""}}},
      {"a comment changed both ways, a key of its thing on their side",
       Lines({"[sword]", "Name=a", "; strong", "Force=1"}),
       Lines({"[sword]", "Name=a", "; sharp", "Force=1"}),
       Lines({"[sword]", "Name=a", "; heavy", "Force=2"}),
       "[sword]\r\nName=a\r\n" + Block("; sharp\r\n", "; heavy\r\n") + "Force=2\r\n",
       {"sword: lines other than keys changed both ways, at line 3 of the thing in OURS"},
       {{"sword", ""}}},
      {"a last comment changed both ways, a key added after the keys on their side",
       Lines({"[sword]", "Force=1", "; end"}),
       Lines({"[sword]", "Force=1", "; our end"}),
       Lines({"[sword]", "Force=1", "Luck=4", "; their end"}),
       "[sword]\r\nForce=1\r\nLuck=4\r\n" + Block("; our end\r\n", "; their end\r\n"),
       {"sword: lines other than keys changed both ways, at line 3 of the thing in OURS"},
       {{"sword", ""}}},
      {"the lines before the first thing changed both ways",
       Lines({"; things", "[sword]", "Force=1"}),
       Lines({"; our things", "[sword]", "Force=1"}),
       Lines({"; their things", "[sword]", "Force=2"}),
       Block("; our things\r\n", "; their things\r\n") + "[sword]\r\nForce=2\r\n",
       {"before the first thing: lines changed both ways, at line 1 of OURS"},
       {{"", ""}}},
      {"every kind at once, beside a second section of a name",
       Section("sword", {"Force=1", "ImageID=0"}, false) + ChunkLines(picture) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Force=2", "ImageID=0"}, false) + oursPicture + Section("bow", {"Force=5"}, false) +
           Section("club", {"Force=1"}, false) + "[bow]\r\nForce=1\r\n",
       Section("sword", {"Force=3", "ImageID=0"}, false) + theirPicture + Section("axe", {"Force=4"}, false) +
           "[club]\r\nForce=2\r\n[sword]\r\n",
       "[sword]\r\n" + Block("Force=2\r\n", "Force=3\r\n") +
           Block("ImageID=0\r\n" + oursPicture, "ImageID=0\r\n" + theirPicture) + Block("[bow]\r\nForce=5\r\n", "") +
           "[club]\r\n" + Block("Force=1\r\n", "Force=2\r\n") + "[bow]\r\nForce=1\r\n" +
           Block("", "[axe]\r\nForce=4\r\n"),
       {"sword: Force: BASE 1, OURS 2, THEIRS 3",
        "sword: picture: BASE custom, 700 bytes, " + sheet::ShortHash(picture) + ", OURS custom, 600 bytes, " +
            sheet::ShortHash(picture.substr(0, 600)) + ", THEIRS custom, 650 bytes, " +
            sheet::ShortHash(picture.substr(0, 650)),
        "bow: changed in OURS, removed in THEIRS", "axe: removed in OURS, changed in THEIRS",
        "club: Force: BASE (absent), OURS 1, THEIRS 2"},
       {{"sword", "Force"}, {"sword", "ImageID"}, {"bow", ""}, {"club", "Force"}, {"axe", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const std::string oursFile = folder.File("ours.prt");
    WriteBytes(oursFile, c.ours);
    ini::IniFile ours(oursFile);
    const sheet::MergeResult result =
        sheet::MergeThings(sheet::FileSnapshot::FromBytes(c.base), sheet::FileSnapshot::FromBytes(c.theirs), ours);
    EXPECT_EQ(result.conflicts, c.conflicts);
    const std::string merged = ReadBytes(oursFile);
    EXPECT_EQ(merged, c.merged);
    const sheet::ConflictMarkers found = sheet::FindConflictMarkers(merged);
    EXPECT_TRUE(found.problems.empty());
    std::vector<ThingAndKey> marked;
    for (const sheet::MarkedConflict& conflict : found.conflicts)
      marked.emplace_back(conflict.identifier, conflict.key);
    EXPECT_EQ(marked, c.marked);
  }
}

}  // namespace
}  // namespace tolvek::test
