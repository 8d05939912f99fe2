// SPDX-License-Identifier: GPL-3.0-or-later
// Differences, readable text and three-way merges of things files, thing by thing and key by key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "model/ThingCodec.h"
#include "sheet/TextConv.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingPicture.h"
#include "sheet/ThingRows.h"
#include "sheet/ThingsDifference.h"
#include "sheet/ThingsMerge.h"
#include "sheet/ThingsMergeLines.h"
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

// Checks how two snapshots of a things file are compared and printed, and how three are merged.
// Comparison works on what keys read as, not on their bytes, and puts the picture keys together
// into one summary. MergeThings joins things and keys and writes into OURS on disk, while
// MergeLines joins plain lists of lines and returns picks from either side. Fixed cases pin the
// wording and the conflict rules; seeded random cases then compare the results with a slow
// reference or with edits whose merge is known beforehand.
std::string Differences(const std::string& before, const std::string& after) {
  return DifferenceText(CompareSnapshots(FileSnapshot::FromBytes(before), FileSnapshot::FromBytes(after)));
}

TEST(ThingsDifference, NamesAddedRemovedAndChangedKeysOfEachThing) {
  const std::string picture(1234, 'p');
  // The bytes are in the files' one-byte Cyrillic encoding, while the expected text is UTF-8. The
  // blank that the second Name gains at its end is no change, because the value is read without
  // it. Luck= must appear as added: an empty value is not an absent key.
  const std::string before = Section("sword", {"Name=\xCC\xE5\xF7", "Force=3", "Spite=1", "ImageID=0"}, false) +
                             ChunkLines(picture) + Section("bow", {"Force=1"}, false) +
                             Section("axe", {"Force=2", "ImageID=42"}, false);
  const std::string after = Section("sword", {"Name=\xCC\xE5\xF7 ", "Force=5", "Luck=", "ImageID=0"}, false) +
                            ChunkLines(picture.substr(0, 1000)) + Section("axe", {"Force=2", "ImageID=0"}, false) +
                            ChunkLines("") + Section("\xF9\xE8\xF2", {"Name=\"  \"", "Force=\x01"}, false);
  EXPECT_EQ(Differences(before, after),
            "~ sword\n"
            "    Force: 3 → 5\n"
            "    - Spite=1\n"
            "    + Luck=\n"
            "    picture: custom, 1234 bytes, " +
                ShortHash(picture) + " → custom, 1000 bytes, " + ShortHash(picture.substr(0, 1000)) +
                "\n"
                "- bow\n"
                "~ axe\n"
                "    picture: stock 42 → none\n"
                "+ щит\n"
                "    + Name=\"  \"\n"
                "    + Force=\\x01\n"
                "    picture: none\n");
}

TEST(ThingsDifference, WhatReadsTheSameIsNoDifference) {
  const std::string before = "[sword]\r\nName=\"x\"\r\nForce=3\r\n; a note\r\n[bow]\r\nForce=1\r\n";
  // The first key of a name and the first section of a name are the ones read, so the later
  // Force=7 and the second [bow] change nothing. Image4 has no ImageNum that covers it and is not
  // part of a picture.
  const struct {
    const char* label;
    std::string after;
  } cases[] = {
      {"the same bytes", before},
      {"other line ends, blanks and case", "[SWORD]\nname = x\nforce=3\n[bow]\nFORCE='1'\n"},
      {"comments, blank lines, duplicates and other order of keys",
       "[sword]\r\nForce=3\r\n\r\nName=x\r\n[bow]\r\nForce=1\r\nForce=7\r\n[bow]\r\nLuck=1\r\n"},
      {"chunks past ImageNum", "[sword]\r\nName=x\r\nForce=3\r\nImage4=FF\r\n[bow]\r\nForce=1\r\n"},
  };
  for (const auto& c : cases) {
    const ThingsDifference difference =
        CompareSnapshots(FileSnapshot::FromBytes(before), FileSnapshot::FromBytes(c.after));
    EXPECT_TRUE(difference.Same()) << c.label << "\n" << DifferenceText(difference);
  }
}

TEST(ThingsDifference, AChangeOfOrderIsReportedOnce) {
  const std::string before = "[a]\r\n[b]\r\n[c]\r\n[d]\r\n[e]\r\n";
  // The count is the fewest things that would have to move. With a put last, the other four keep
  // their order, so 5 - 4 = 1; reversed, no two things keep their order, so just one can stay and
  // 5 - 1 = 4. Things added or removed do not count as moved.
  EXPECT_EQ(Differences(before, "[b]\r\n[c]\r\n[d]\r\n[e]\r\n[a]\r\n"), "order: 1 thing stands elsewhere\n");
  EXPECT_EQ(Differences(before, "[e]\r\n[d]\r\n[c]\r\n[b]\r\n[a]\r\n"), "order: 4 things stand elsewhere\n");
  EXPECT_EQ(Differences(before, "[a]\r\n[c]\r\n[e]\r\n[x]\r\n"), "- b\n- d\n+ x\n    picture: none\n");
}

// What a difference must say, read the slow way: every key of both sections, by name.
std::string ReferenceDifference(const SnapshotSection& before, const SnapshotSection& after) {
  const std::vector<KeyValue> a = KeyValuesOf(before);
  const std::vector<KeyValue> b = KeyValuesOf(after);
  std::string text;
  for (const KeyValue& key : a) {
    // Picture keys are left out of the key lines, since the summaries below compare the picture as
    // a whole.
    if (IsPictureKey(key.name)) continue;
    const auto found = std::find_if(b.begin(), b.end(), [&](const KeyValue& k) { return SameKey(k.name, key.name); });
    if (found == b.end()) {
      text += "-" + std::string(key.name) + "\n";
    } else if (found->value != key.value) {
      text += std::string(key.name) + ":" + std::string(key.value) + ">" + std::string(found->value) + "\n";
    }
  }
  // Additions come after all changes and removals, in the order of the later section. The text is
  // compared as a whole, so CompareSnapshots must list its keys in this same order.
  for (const KeyValue& key : b) {
    if (IsPictureKey(key.name)) continue;
    if (std::none_of(a.begin(), a.end(), [&](const KeyValue& k) { return SameKey(k.name, key.name); })) {
      text += "+" + std::string(key.name) + "\n";
    }
  }
  const std::string pictureBefore = PictureSummary(PictureFromKeys(a));
  const std::string pictureAfter = PictureSummary(PictureFromKeys(b));
  if (pictureBefore != pictureAfter) text += "picture " + pictureBefore + ">" + pictureAfter + "\n";
  return text;
}

// Puts a difference into the form ReferenceDifference writes. It leaves out thing names and the
// change of order, so it fits only snapshots that hold the same single thing.
std::string DifferenceInShort(const ThingsDifference& difference) {
  std::string text;
  for (const ThingChange& thing : difference.things) {
    for (const KeyChange& key : thing.keys) {
      // A missing `before` marks an added key and a missing `after` a removed one; an empty string
      // on either side is a value.
      if (!key.before) {
        text += "+" + key.key + "\n";
      } else if (!key.after) {
        text += "-" + key.key + "\n";
      } else {
        text += key.key + ":" + *key.before + ">" + *key.after + "\n";
      }
    }
    if (thing.pictureAfter) text += "picture " + *thing.pictureBefore + ">" + *thing.pictureAfter + "\n";
  }
  return text;
}

// Sections that differ in a few lines, anywhere, with duplicates, chunks and every line end.
TEST(ThingsDifference, ReadsChangedSectionsAsAFullReadingDoes) {
  // Names repeat in other cases and with other values, so an edit to one line can change what
  // another means: with Force=1 and then FORCE=3, deleting the first makes Force read 3.
  // ImageNum=2 and ImageNum=1 likewise decide whether an Image1 line counts, though that line
  // itself is untouched.
  const std::vector<std::string> lines = {
      "Force=1",     "Force=2",   "FORCE=3",     "Luck=5",     "luck = 6",   "Name=\"x\"",
      "Name=x",      "ImageID=0", "ImageID=4",   "ImageNum=2", "ImageNum=1", "Image0=4749",
      "Image0=4748", "image1=46", "Image1=4646", "; note",     "",           "Spite="};
  // Ends are mixed within one file. An empty line ending in LF after a line ending in CR joins it
  // into one CRLF, so an inserted line need not add a line.
  const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> body;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) body.push_back(lines[random() % lines.size()] + ends[random() % ends.size()]);
    std::vector<std::string> changed = body;
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      // The position may be one past the last line: an insertion then appends, while the other two
      // edits skip it.
      const std::size_t at = random() % (changed.size() + 1);
      const std::string line = lines[random() % lines.size()] + ends[random() % ends.size()];
      switch (random() % 3) {
        case 0: changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), line); break;
        case 1:
          if (at < changed.size()) changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          if (at < changed.size()) changed[at] = line;
      }
    }
    std::string a = "[t]\r\n";
    std::string b = "[t]\r\n";
    for (const auto& line : body) a += line;
    for (const auto& line : changed) b += line;
    const FileSnapshot before = FileSnapshot::FromBytes(a);
    const FileSnapshot after = FileSnapshot::FromBytes(b);
    // The assertion ends the test at the first mismatch, so the two printed files are the ones to
    // reproduce it with.
    ASSERT_EQ(DifferenceInShort(CompareSnapshots(before, after)),
              ReferenceDifference(before.Sections()[0], after.Sections()[0]))
        << "before:\n"
        << a << "\nafter:\n"
        << b;
  }
}

TEST(ReadableText, GivesABlockPerThingThatReadsTheSameForTheSameThings) {
  const std::string gif = "GIF89a-bytes";
  // Covers what the text must leave out: the note, the chunk lines, ImageNum and the second
  // [sword]. The blanks at the start of the name survive because quotes hold them, and the text
  // keeps those quotes.
  const std::string file = "; note\r\n[sword]\r\nName=\"  \xCC\xE5\xF7\"\r\nForce=3\r\nImageID=0\r\n" +
                           ChunkLines(gif) + "[bow]\r\nImageID=42\r\nImageNum=0\r\n[sword]\r\nForce=9\r\n";
  const std::string text = ReadableText(FileSnapshot::FromBytes(file));
  EXPECT_EQ(text, "[sword]\nName=\"  Меч\"\nForce=3\nImageID=0\npicture: custom, 12 bytes, " + ShortHash(gif) +
                      "\n\n[bow]\nImageID=42\npicture: stock 42\n\n");
  // Each pass turns one CRLF into LF, so the search runs out; the changed file must give the very
  // same text.
  std::string lf = file;
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
  EXPECT_EQ(ReadableText(FileSnapshot::FromBytes(lf)), text);
}

// A merge run on real files: BASE, OURS and THEIRS.
struct MergeCase {
  // Declared before `ours`, whose initializer asks the folder for a path; members are built in the
  // order of declaration.
  ScratchFolder folder;
  std::string ours = folder.File("ours.prt");

  MergeResult Run(const std::string& base, const std::string& oursBytes, const std::string& theirs) {
    WriteBytes(ours, oursBytes);
    return Again(base, theirs);
  }
  // Merges into OURS as it stands now.
  MergeResult Again(const std::string& base, const std::string& theirs) {
    // The IniFile lives only for this call, so the tests read the bytes on disk after it has been
    // destroyed.
    ini::IniFile file(ours);
    return MergeThings(FileSnapshot::FromBytes(base), FileSnapshot::FromBytes(theirs), file);
  }
};

TEST(ThingsMerge, TakesEachSidesChangesKeyByKey) {
  const std::string base = Section("sword", {"Name=a", "Force=1", "Luck=1"}, false) +
                           Section("bow", {"Force=1"}, false) + Section("axe", {"Force=1"}, false);
  // Changes to neighbouring lines merge here because keys are compared, not lines. Name="b" reads
  // the same as Name=b, so both sides made one change, and the line of OURS stays as written. A
  // thing that THEIRS removed goes only because OURS left it as it was in BASE, and the added one
  // keeps its quotes.
  const struct {
    const char* label;
    std::string ours;
    std::string theirs;
    std::string merged;
  } cases[] = {
      {"different things",
       Section("sword", {"Name=a", "Force=2", "Luck=1"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Name=a", "Force=1", "Luck=1"}, false) + Section("bow", {"Force=3"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Name=a", "Force=2", "Luck=1"}, false) + Section("bow", {"Force=3"}, false) +
           Section("axe", {"Force=1"}, false)},
      {"different keys of one thing, on neighbouring lines",
       Section("sword", {"Name=a", "Force=2", "Luck=1"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Name=a", "Force=1", "Luck=3"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Name=a", "Force=2", "Luck=3"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false)},
      {"the same change on both sides, and a key added on theirs",
       Section("sword", {"Name=b", "Force=1", "Luck=1"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Name=\"b\"", "Force=1", "Luck=1", "Spite=4"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false),
       Section("sword", {"Name=b", "Force=1", "Luck=1", "Spite=4"}, false) + Section("bow", {"Force=1"}, false) +
           Section("axe", {"Force=1"}, false)},
      {"a thing added on theirs, one removed on theirs and left alone on ours", "; ours' note\r\n" + base,
       Section("sword", {"Name=a", "Force=1", "Luck=1"}, false) + Section("axe", {"Force=1"}, false) +
           Section("mace", {"Name=\" m \"", "Force=7"}, false),
       "; ours' note\r\n" + Section("sword", {"Name=a", "Force=1", "Luck=1"}, false) +
           Section("axe", {"Force=1"}, false) + Section("mace", {"Name=\" m \"", "Force=7"}, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MergeCase merge;
    const MergeResult result = merge.Run(base, c.ours, c.theirs);
    // The message is evaluated only when the check fails, so front() is not called on the empty
    // list of a clean merge.
    EXPECT_TRUE(result.Clean()) << result.conflicts.front();
    EXPECT_EQ(ReadBytes(merge.ours), c.merged);
  }
}

TEST(ThingsMerge, AKeyRemovedOnTheirsIsAConflictAndNothingChangesWithoutChanges) {
  MergeCase removed;
  // OURS still holds Luck as BASE does, yet this is a conflict, unlike a whole thing removed on
  // one side.
  const MergeResult result =
      removed.Run("[a]\r\nForce=1\r\nLuck=1\r\n", "[a]\r\nForce=1\r\nLuck=1\r\n", "[a]\r\nForce=1\r\n");
  EXPECT_EQ(result.conflicts,
            (std::vector<std::string>{"a: Luck: removed in THEIRS, and a merge does not remove keys"}));

  MergeCase unchanged;
  const std::string ours = "[a]\r\nForce=2\r\n";
  WriteBytes(unchanged.ours, ours);
  const auto stamp = std::filesystem::last_write_time(unchanged.ours);
  // The first THEIRS reads the same as BASE, so it brings no change; the second reads the same as
  // OURS, so its change is there already. Neither gives a reason to write.
  for (const std::string theirs : {"[a]\r\nforce = 1\r\n", "[A]\nFORCE='2'\n"}) {
    EXPECT_TRUE(unchanged.Again("[a]\r\nForce=1\r\n", theirs).Clean()) << theirs;
  }
  EXPECT_EQ(ReadBytes(unchanged.ours), ours);
  EXPECT_EQ(std::filesystem::last_write_time(unchanged.ours), stamp) << "not even replaced";
}

// Lines of text, one a line, compared by their text; the merge's result as text again.
std::vector<MergeLine> TextLines(const std::vector<std::string>& texts) {
  std::vector<MergeLine> lines;
  for (const std::string& text : texts) lines.push_back({text, {}, false});
  return lines;
}

std::optional<std::vector<std::string>> Merged(const std::vector<std::string>& base,
                                               const std::vector<std::string>& ours,
                                               const std::vector<std::string>& theirs) {
  const LinesMerge merge = MergeLines(TextLines(base), TextLines(ours), TextLines(theirs));
  // A single conflict makes the whole result nullopt, which keeps it apart from a clean merge that
  // yields no lines.
  if (!merge.conflicts.empty()) return std::nullopt;
  std::vector<std::string> lines;
  // A pick is a side and an index into that side's own list, so the index must not be used on the
  // other list or on the base.
  for (const PickedLine& line : merge.lines)
    lines.push_back((line.side == MergeSide::Ours ? ours : theirs)[line.index]);
  return lines;
}

TEST(MergeLines, TakesWhatOneSideChangedAndStopsAtWhatBothChanged) {
  using Lines = std::vector<std::string>;
  const Lines base = {"a", "b", "c", "d", "e", "f"};
  // Two changes merge only if a line that both sides kept stands between them: B and E have c and
  // d between them, while B and C touch and become one conflict. An identical change on both sides
  // is taken once. Where one side equals the base, the other is taken even when little of it
  // matches.
  const struct {
    const char* label;
    Lines ours;
    Lines theirs;
    std::optional<Lines> merged;
  } cases[] = {
      {"one line each, apart",
       {"a", "B", "c", "d", "e", "f"},
       {"a", "b", "c", "d", "E", "f"},
       Lines{"a", "B", "c", "d", "E", "f"}},
      {"lines added at both ends",
       {"0", "a", "b", "c", "d", "e", "f"},
       {"a", "b", "c", "d", "e", "f", "g"},
       Lines{"0", "a", "b", "c", "d", "e", "f", "g"}},
      {"lines removed apart", {"b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e"}, Lines{"b", "c", "d", "e"}},
      {"the same change on both sides",
       {"a", "x", "c", "d", "e", "f"},
       {"a", "x", "c", "d", "e", "f"},
       Lines{"a", "x", "c", "d", "e", "f"}},
      {"one side only, the other as the base", base, {"x", "y", "d"}, Lines{"x", "y", "d"}},
      {"one line changed two ways", {"a", "b", "X", "d", "e", "f"}, {"a", "b", "Y", "d", "e", "f"}, std::nullopt},
      {"changes on neighbouring lines are one stretch",
       {"a", "B", "c", "d", "e", "f"},
       {"a", "b", "C", "d", "e", "f"},
       std::nullopt},
      {"lines added at one place two ways",
       {"a", "b", "c", "x", "d", "e", "f"},
       {"a", "b", "c", "y", "d", "e", "f"},
       std::nullopt},
      {"a line changed on one side that the other removed",
       {"a", "b", "C", "d", "e", "f"},
       {"a", "b", "d", "e", "f"},
       std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Merged(base, c.ours, c.theirs), c.merged) << c.label;
  }
}

// Edits on random lines of a few kinds (so that many lines repeat): a side that kept the base
// takes the other side whole, and edits on either side of a stretch that both kept merge cleanly.
TEST(MergeLines, MergesRandomEditsAsEachSideMadeThem) {
  std::mt19937 random(5);
  const auto randomLines = [&](std::size_t count) {
    std::vector<std::string> lines;
    // With four letters most lists repeat lines, so one line can be matched in several ways.
    for (std::size_t i = 0; i < count; ++i) lines.push_back(std::string(1, static_cast<char>('a' + random() % 4)));
    return lines;
  };
  const auto edited = [&](std::vector<std::string> lines) {
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      const std::size_t at = random() % (lines.size() + 1);
      const auto place = lines.begin() + static_cast<std::ptrdiff_t>(at);
      // Past the last line there is nothing to erase, so that position always inserts; this also
      // covers an empty list.
      if (random() % 2 == 0 || at == lines.size()) {
        // The fifth letter, e, does not occur in the base, so some insertions match none of its
        // lines.
        lines.insert(place, std::string(1, static_cast<char>('a' + random() % 5)));
      } else {
        lines.erase(place);
      }
    }
    return lines;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::vector<std::string> base = randomLines(random() % 20);
    const std::vector<std::string> changed = edited(base);
    // These three must hold for any edit, whichever way repeated lines are matched. The base may
    // be empty here, as random() % 20 can be 0.
    ASSERT_EQ(Merged(base, base, changed), changed);
    ASSERT_EQ(Merged(base, changed, base), changed);
    ASSERT_EQ(Merged(base, changed, changed), changed);
    const std::vector<std::string> head = randomLines(random() % 8);
    const std::vector<std::string> tail = randomLines(random() % 8);
    // These texts cannot equal a one-letter line, so the edits in the head and those in the tail
    // cannot be matched across them or touch each other.
    const std::vector<std::string> kept = {"kept 1", "kept 2"};
    const auto joined = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
      std::vector<std::string> lines = a;
      lines.insert(lines.end(), kept.begin(), kept.end());
      lines.insert(lines.end(), b.begin(), b.end());
      return lines;
    };
    const std::vector<std::string> oursHead = edited(head);
    const std::vector<std::string> theirsTail = edited(tail);
    ASSERT_EQ(Merged(joined(head, tail), joined(oursHead, tail), joined(head, theirsTail)),
              joined(oursHead, theirsTail));
  }
}

// A stretch too different to search through is taken as changed whole: never a line lost.
TEST(MergeLines, AFileChangedThroughoutIsTakenWholeOrIsAConflict) {
  std::vector<std::string> base;
  std::vector<std::string> theirs;
  for (int i = 0; i < 5000; ++i) {
    base.push_back("b" + std::to_string(i));
    // Every second line differs, which gives 2500 separate changes among 5000 lines.
    theirs.push_back(i % 2 == 0 ? "b" + std::to_string(i) : "t" + std::to_string(i));
  }
  EXPECT_EQ(Merged(base, base, theirs), theirs);
  std::vector<std::string> ours = base;
  ours[2500] = "o";
  EXPECT_EQ(Merged(base, ours, theirs), std::nullopt);
}

}  // namespace
}  // namespace tolvek::test
