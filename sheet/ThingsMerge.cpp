// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingsMerge.h"

#include <future>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ini/IniText.h"
#include "model/ThingCodec.h"
#include "sheet/ConflictMarkers.h"
#include "sheet/InParts.h"
#include "sheet/ShownText.h"
#include "sheet/ThingsMergeKeys.h"
#include "sheet/ThingsMergeLines.h"
#include "sheet/ThingsMergeMarks.h"
#include "sheet/ThingsMergeSides.h"

namespace tolvek::sheet {
namespace {

// Brings what changed between two snapshots into ours, section by section and then key by key. Run
// first finds the sections of the base whose bytes differ in theirs; the Merge methods then read
// ours and only queue what they decide, as writes, removals and conflict marks. Ours is not
// touched while deciding, so each decision sees it as it was before the merge. Run then applies
// the queues in a fixed order, with the marks that need the whole text last. ReadMergeFiles loads
// and checks the three inputs beforehand, and MergeThings runs one Merger once.
class Merger {
 public:
  Merger(const FileSnapshot& base, const FileSnapshot& theirs, ini::IniFile& ours)
      : base_(base), theirs_(theirs), ours_(ours) {}

  MergeResult Run() {
    // Most things are byte for byte as in the base: telling which, over the whole of both files,
    // is shared among a few threads.
    const std::vector<SnapshotSection>& based = base_.Sections();
    std::vector<const SnapshotSection*> theirsOf(based.size());
    // Chars rather than bool, because vector<bool> packs its elements into shared words and
    // threads writing neighbouring ones would race.
    std::vector<char> same(based.size());
    InParts(based.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t at = begin; at < end; ++at) {
        theirsOf[at] = theirs_.Find(based[at].name);
        // Equal bytes mean their side changed nothing, so whatever ours did to the section stays
        // and it is skipped below. A section gone from theirs stays 0 and reaches MergeBased with
        // a null pointer.
        same[at] = theirsOf[at] != nullptr && theirsOf[at]->bytes == based[at].bytes;
      }
    });
    ours_.WriteGroup([&] {
      MergeTextBeforeSections();
      for (std::size_t at = 0; at < based.size(); ++at) {
        if (!same[at]) MergeBased(based[at], theirsOf[at]);
      }
      for (const SnapshotSection& theirs : theirs_.Sections()) {
        if (base_.Find(theirs.name) == nullptr) MergeAdded(theirs);
      }
      if (textBeforeSections_) ours_.PutTextBeforeSections(*textBeforeSections_);
      for (const std::string& identifier : erased_) {
        while (ours_.SectionExists(identifier)) ours_.EraseSection(identifier);
      }
      // Queue order matters: a section's text is queued before its keys. That text still has ours'
      // old key lines, so putting it after the keys would undo their new values.
      for (const auto& write : writes_) {
        if (write.text) {
          ours_.PutSectionText(write.section, *write.text, kAtTheEnd);
        } else {
          ours_.WriteString(write.section, write.key, write.raw);
          ++result_.keysWritten;
        }
      }
      // The conflicts go in last: a key written after a block's lines would land among them.
      for (const auto& [identifier, marks] : thingMarks_) {
        // Read again here, so that the marks go into the text as the writes above left it. A
        // section that is not there is passed over.
        const std::optional<std::string> section = ours_.SectionText(identifier);
        if (section) ours_.PutSectionText(identifier, MarkedSection(*section, marks), kAtTheEnd);
      }
      // Works on the text of the whole file, so it has to follow every change made to single
      // sections.
      if (!wholeThingMarks_.empty()) ours_.PutWholeText(MarkedWholeThings(ours_.WholeText(), wholeThingMarks_));
    });
    return result_;
  }

 private:
  // A key written, or a section made exactly text.
  struct Write {
    std::string section;
    std::string key;
    std::string raw;
    // When set, this is the section's whole text, and key and raw are left empty.
    std::optional<std::string> text;
  };
  static constexpr std::size_t kAtTheEnd = static_cast<std::size_t>(-1);

  // Records the message only. The caller also has to queue the mark, through MarksOf or
  // wholeThingMarks_, or the conflict is reported but not shown in the file.
  void Conflict(std::string_view identifier, const std::string& text) {
    result_.conflicts.push_back(Shown(identifier) + ": " + text);
  }

  // Finds the marks of a thing, making them on first use. The index offered to emplace is the one
  // a new entry would get, and it is ignored when the identifier is already known. The reference
  // holds only until another thing is added, as the vector may then move.
  ThingMarks& MarksOf(const std::string& identifier) {
    const auto [at, added] = thingMarkAt_.emplace(identifier, thingMarks_.size());
    if (added) thingMarks_.emplace_back(identifier, ThingMarks{});
    return thingMarks_[at->second].second;
  }

  // The lines of a side, each ended with lineEnd when it has no end of its own.
  static std::string SideLines(const std::vector<MergeLine>& lines, std::size_t from, std::size_t to,
                               std::string_view lineEnd, bool keys) {
    std::string text;
    for (std::size_t at = from; at < to; ++at) {
      if (lines[at].key && !keys) continue;
      text.append(lines[at].bytes);
      // The last line of a file may have no end; without one, the marker that follows would be
      // glued to it.
      if (lines[at].bytes.empty() || (lines[at].bytes.back() != '\n' && lines[at].bytes.back() != '\r')) {
        text.append(lineEnd);
      }
    }
    return text;
  }

  // Merges the lines above the first section into one new text, with conflict blocks placed
  // directly. No key is written into this text later, so it needs no placeholders as
  // MergeOtherLines does.
  void MergeTextBeforeSections() {
    const std::string_view base = TextBeforeSections(base_.Bytes());
    const std::string_view theirs = TextBeforeSections(theirs_.Bytes());
    if (base == theirs) return;
    const std::string ours = ours_.TextBeforeSections();
    const std::vector<MergeLine> oursLines = LinesBeforeSections(ours);
    const std::vector<MergeLine> theirsLines = LinesBeforeSections(theirs);
    const LinesMerge merge = MergeLines(LinesBeforeSections(base), oursLines, theirsLines);
    const std::string_view lineEnd = LineEndOf(ours.empty() ? theirs : std::string_view(ours));
    std::vector<std::string> pieces;
    std::size_t nextConflict = 0;
    // Emits the blocks that stand before merged line `at`. The conflicts come in rising order of
    // `at`, so one counter moving forward finds them all.
    const auto blocksBefore = [&](std::size_t at) {
      for (; nextConflict < merge.conflicts.size() && merge.conflicts[nextConflict].at == at; ++nextConflict) {
        const LinesConflict& conflict = merge.conflicts[nextConflict];
        result_.conflicts.push_back("before the first thing: lines changed both ways, at line " +
                                    std::to_string(conflict.oursFrom + 1) + " of OURS");
        pieces.push_back(ConflictBlock(SideLines(oursLines, conflict.oursFrom, conflict.oursTo, lineEnd, true),
                                       SideLines(theirsLines, conflict.theirsFrom, conflict.theirsTo, lineEnd, true),
                                       lineEnd));
      }
    };
    for (std::size_t at = 0; at < merge.lines.size(); ++at) {
      blocksBefore(at);
      const PickedLine& line = merge.lines[at];
      pieces.emplace_back((line.side == MergeSide::Ours ? oursLines : theirsLines)[line.index].bytes);
    }
    // A conflict at the very end has `at` equal to the number of merged lines, which the loop
    // never reaches. When the whole text changed both ways there are no merged lines, and this
    // call alone emits the block.
    blocksBefore(merge.lines.size());
    std::string text;
    for (std::size_t at = 0; at < pieces.size(); ++at) AppendLine(text, pieces[at], at + 1 == pieces.size());
    if (text != ours) textBeforeSections_ = std::move(text);
  }

  // A line of the result, ended unless it is the last.
  static void AppendLine(std::string& text, std::string_view line, bool last) {
    text.append(line);
    // A line that was last on its side may now have others after it. Without an end, "; a"
    // followed by "; b" would become the single line "; a; b".
    if (!last && !line.empty() && line.back() != '\n' && line.back() != '\r') text.append("\r\n");
    if (!last && line.empty()) text.append("\r\n");
  }

  // Settles a section the base has, where theirs is null when their side removed it. A removal
  // goes through only if ours still has the same key values and the same other lines as the base;
  // otherwise the whole thing is a conflict.
  void MergeBased(const SnapshotSection& base, const SnapshotSection* theirs) {
    const std::string identifier(base.name);
    const ThingKeys baseKeys = FromSnapshot(base);
    const bool oursHas = ours_.SectionExists(identifier);
    if (theirs == nullptr) {
      if (!oursHas) return;
      if (!SameThing(FromFile(ours_, identifier), baseKeys)) {
        Conflict(identifier, "changed in OURS, removed in THEIRS");
        wholeThingMarks_.push_back({identifier, std::nullopt});
        return;
      }
      const std::string oursText = ours_.SectionText(identifier).value_or(std::string());
      // Equal keys are not enough: a comment added in OURS would vanish with the section.
      if (!SameOtherLines(LinesOfThing(base.bytes), LinesOfThing(oursText))) {
        Conflict(identifier, "its other lines changed in OURS, removed in THEIRS");
        wholeThingMarks_.push_back({identifier, std::nullopt});
        return;
      }
      erased_.push_back(identifier);
      ++result_.thingsRemoved;
      return;
    }
    const ThingKeys theirKeys = FromSnapshot(*theirs);
    const std::vector<MergeLine> baseLines = LinesOfThing(base.bytes);
    const std::vector<MergeLine> theirLines = LinesOfThing(theirs->bytes);
    const bool keysChanged = !SameThing(baseKeys, theirKeys);
    const bool linesChanged = !SameOtherLines(baseLines, theirLines);
    // The bytes can differ with neither changed, for example when only the letter case of a key's
    // name or the order of the keys differs. Ours is then left alone.
    if (!keysChanged && !linesChanged) return;
    if (!oursHas) {
      Conflict(identifier, keysChanged ? "removed in OURS, changed in THEIRS"
                                       : "removed in OURS, its other lines changed in THEIRS");
      wholeThingMarks_.push_back({identifier, std::string(theirs->bytes)});
      return;
    }
    // Two separate values, so that the keys are merged even when the lines were written. The lines
    // go first because their text must precede the keys in writes_.
    const bool linesWritten = linesChanged && MergeOtherLines(identifier, baseLines, theirLines);
    const bool keysWritten = keysChanged && MergeKeys(identifier, baseKeys, FromFile(ours_, identifier), theirKeys);
    if (linesWritten || keysWritten) ++result_.thingsChanged;
  }

  // Queues ours' section with the other lines merged, a placeholder for the block of each stretch
  // changed both ways; whether it changes.
  bool MergeOtherLines(const std::string& identifier, const std::vector<MergeLine>& base,
                       const std::vector<MergeLine>& theirs) {
    const std::string oursText = ours_.SectionText(identifier).value_or(std::string());
    const std::vector<MergeLine> ours = LinesOfThing(oursText);
    const LinesMerge merge = MergeLines(base, ours, theirs);
    const std::string_view lineEnd = LineEndOf(oursText);
    // Each key's first line stands where the merge puts it, once, as ours has it; a key only
    // their side has comes as they wrote it, and the merge of keys writes its value there.
    std::unordered_map<std::string_view, std::size_t> oursKeys;
    for (std::size_t at = 0; at < ours.size(); ++at) {
      // Only the first line of each key name is flagged as a key; repeats count as other lines.
      // The views point into the tokens of `ours`, which outlives this map.
      if (ours[at].key) oursKeys.emplace(ours[at].token, at);
    }
    std::unordered_set<std::string_view> placed;
    std::vector<std::string> lines;
    const auto place = [&](const MergeLine& line) {
      if (!line.key) {
        lines.emplace_back(line.bytes);
        return;
      }
      // A key can be picked twice, once from a stretch of theirs and once as ours' own line, when
      // their side moved it. The first place wins.
      if (!placed.insert(line.token).second) return;
      const auto inOurs = oursKeys.find(line.token);
      // If ours has Force=4 and the stretch taken from theirs has Force=5, the line goes in as
      // Force=4, and MergeKeys decides on the value.
      lines.emplace_back(inOurs != oursKeys.end() ? ours[inOurs->second].bytes : line.bytes);
    };
    // A stretch changed both ways: its lines other than keys in a block, then ours' keys of it.
    std::size_t nextConflict = 0;
    const auto blocksBefore = [&](std::size_t at) {
      for (; nextConflict < merge.conflicts.size() && merge.conflicts[nextConflict].at == at; ++nextConflict) {
        const LinesConflict& conflict = merge.conflicts[nextConflict];
        std::string oursSide = SideLines(ours, conflict.oursFrom, conflict.oursTo, lineEnd, false);
        std::string theirsSide = SideLines(theirs, conflict.theirsFrom, conflict.theirsTo, lineEnd, false);
        // With equal other lines the stretch differs in its keys alone, which MergeKeys settles,
        // so the lines go in once and without a block.
        if (oursSide == theirsSide) {
          if (!oursSide.empty()) lines.push_back(std::move(oursSide));
        } else {
          Conflict(identifier, "lines other than keys changed both ways, at line " +
                                   std::to_string(conflict.oursFrom + 2) + " of the thing in OURS");
          // One line stands in for the block until Run has written the keys. The counter runs
          // across all things, so each stretch gets its own number.
          std::string placeholder = StretchPlaceholder(++stretches_);
          lines.push_back(placeholder + std::string(lineEnd));
          MarksOf(identifier)
              .stretches.emplace_back(std::move(placeholder), ConflictBlock(oursSide, theirsSide, lineEnd));
        }
        // A conflicting stretch is not among the merged lines, so ours' keys in it would be lost
        // from the text if they were not placed here.
        for (std::size_t i = conflict.oursFrom; i < conflict.oursTo; ++i) {
          if (ours[i].key) place(ours[i]);
        }
      }
    };
    for (std::size_t at = 0; at < merge.lines.size(); ++at) {
      blocksBefore(at);
      const PickedLine& picked = merge.lines[at];
      place((picked.side == MergeSide::Ours ? ours : theirs)[picked.index]);
    }
    blocksBefore(merge.lines.size());
    // Keeps ours' section line, the one line LinesOfThing leaves out. For "[a]\r\nx=1\r\n", 10
    // bytes less the 5 of the key line leaves the 5 of "[a]\r\n".
    std::string text(oursText.substr(0, oursText.size() - TotalBytes(ours)));
    for (std::size_t at = 0; at < lines.size(); ++at) AppendLine(text, lines[at], at + 1 == lines.size());
    if (text == oursText) return false;
    writes_.push_back({identifier, {}, {}, std::move(text)});
    return true;
  }

  static std::size_t TotalBytes(const std::vector<MergeLine>& lines) {
    std::size_t total = 0;
    for (const MergeLine& line : lines) total += line.bytes.size();
    return total;
  }

  // Handles a section the base lacks. If ours added it too, both are merged against an empty base:
  // equal values stay, a key only theirs has is written, and differing values conflict.
  void MergeAdded(const SnapshotSection& theirs) {
    const std::string identifier(theirs.name);
    const ThingKeys theirKeys = FromSnapshot(theirs);
    const std::vector<MergeLine> theirLines = LinesOfThing(theirs.bytes);
    const bool otherLines = !SameOtherLines({}, theirLines);
    if (ours_.SectionExists(identifier)) {
      const bool linesWritten = otherLines && MergeOtherLines(identifier, {}, theirLines);
      const bool keysWritten = MergeKeys(identifier, {}, FromFile(ours_, identifier), theirKeys);
      if (linesWritten || keysWritten) ++result_.thingsChanged;
      return;
    }
    if (otherLines) {
      // Taken as one text, since writing key by key would lose the comments and blank lines.
      writes_.push_back({identifier, {}, {}, std::string(theirs.bytes)});
    } else {
      for (const KeyEntry& key : theirKeys) writes_.push_back({identifier, key.name, key.raw, std::nullopt});
    }
    ++result_.thingsAdded;
  }

  // Queues the keys that change; whether any does.
  bool MergeKeys(const std::string& identifier, const ThingKeys& base, const ThingKeys& ours, const ThingKeys& theirs) {
    const std::size_t writesBefore = writes_.size();
    const auto basePlain = Part(base, false);
    const auto oursPlain = Part(ours, false);
    const auto theirPlain = Part(theirs, false);
    std::vector<std::string> order;
    std::unordered_set<std::string> listed;
    // Lists each plain key once by folded name, ours' first, then those only theirs has, then the
    // base's. Conflicts and writes follow this order.
    for (const ThingKeys* keys : {&ours, &theirs, &base}) {
      for (const KeyEntry& key : *keys) {
        std::string folded = ini::FoldCase(key.name);
        if (!IsPictureKey(key.name) && listed.insert(folded).second) order.push_back(std::move(folded));
      }
    }
    for (const std::string& folded : order) {
      const auto b = ValueIn(basePlain, folded);
      const auto o = ValueIn(oursPlain, folded);
      const auto t = ValueIn(theirPlain, folded);
      // Nothing to do when theirs kept the base's value or ours already agrees with theirs. Past
      // this line, t differs from both others: 3, 3, 5 for base, ours and theirs writes 5, while
      // 3, 4, 5 is a conflict.
      if (t == b || o == t) continue;
      const KeyEntry* named = theirPlain.contains(folded)  ? theirPlain.at(folded)
                              : oursPlain.contains(folded) ? oursPlain.at(folded)
                                                           : basePlain.at(folded);
      if (o != b) {
        Conflict(identifier, named->name + ": BASE " + ShownOrAbsent(b) + ", OURS " + ShownOrAbsent(o) + ", THEIRS " +
                                 ShownOrAbsent(t));
        MarksOf(identifier).keys.push_back({folded, TheirsOf(theirPlain, folded)});
      } else if (!t) {
        Conflict(identifier, named->name + ": removed in THEIRS, and a merge does not remove keys");
        MarksOf(identifier).keys.push_back({folded, std::nullopt});
      } else {
        // Here t has a value, so `named` is their entry and has its raw text; entries read from
        // ours have none.
        writes_.push_back({identifier, named->name, named->raw, std::nullopt});
      }
    }
    MergePicture(identifier, base, ours, theirs);
    return writes_.size() > writesBefore;
  }

  // Treats all picture keys as one value. If both sides changed the picture differently it is a
  // conflict, even when they touched different keys of it.
  void MergePicture(const std::string& identifier, const ThingKeys& base, const ThingKeys& ours,
                    const ThingKeys& theirs) {
    const auto basePicture = Part(base, true);
    const auto oursPicture = Part(ours, true);
    const auto theirPicture = Part(theirs, true);
    if (SameValues(theirPicture, basePicture) || SameValues(oursPicture, theirPicture)) return;
    if (!SameValues(oursPicture, basePicture)) {
      Conflict(identifier, "picture: BASE " + PictureText(base) + ", OURS " + PictureText(ours) + ", THEIRS " +
                               PictureText(theirs));
      MarkPicture(identifier, theirs);
      return;
    }
    bool removed = false;
    for (const auto& [folded, entry] : oursPicture) {
      if (!theirPicture.contains(folded)) {
        Conflict(identifier, entry->name + ": removed in THEIRS, and a merge does not remove keys");
        removed = true;
      }
    }
    // Nothing is written if even one key would have to go, since new chunks beside an old leftover
    // would make a picture neither side had.
    if (removed) {
      MarkPicture(identifier, theirs);
      return;
    }
    for (const KeyEntry& key : theirs) {
      if (!IsPictureKey(key.name)) continue;
      if (ValueIn(oursPicture, ini::FoldCase(key.name)) != key.value)
        writes_.push_back({identifier, key.name, key.raw, std::nullopt});
    }
  }

  void MarkPicture(const std::string& identifier, const ThingKeys& theirs) {
    std::vector<TheirsKey> keys;
    for (const KeyEntry& key : theirs) {
      if (IsPictureKey(key.name)) keys.push_back({key.name, key.raw});
    }
    MarksOf(identifier).theirsPicture = std::move(keys);
  }

  const FileSnapshot& base_;
  const FileSnapshot& theirs_;
  ini::IniFile& ours_;
  MergeResult result_;
  // Applied in the order queued.
  std::vector<Write> writes_;
  std::vector<std::string> erased_;
  std::optional<std::string> textBeforeSections_;
  // The conflicts marked once the clean changes are written, in the order found.
  std::vector<std::pair<std::string, ThingMarks>> thingMarks_;
  // Identifier to index in thingMarks_, which keeps the order found.
  std::unordered_map<std::string, std::size_t> thingMarkAt_;
  std::vector<WholeThingMark> wholeThingMarks_;
  std::size_t stretches_ = 0;
};

}  // namespace

MergeFiles ReadMergeFiles(const std::string& base, const std::string& ours, const std::string& theirs) {
  // Reads OURS on another thread while the other two are read here. If ReadSnapshots throws, the
  // future's destructor waits for that thread, so the captured reference stays valid.
  auto oursRead = std::async(
      std::launch::async, [&ours] { return FileSnapshot::Read(ours, FileSnapshot::Missing::ReadAsEmpty).Content(); });
  auto [baseRead, theirsRead] = ReadSnapshots(base, theirs);
  MergeFiles files{std::move(baseRead), std::move(theirsRead), oursRead.get()};
  // The views point into `files`, so it must stay unmoved until the checks are done.
  const struct {
    const char* role;
    const std::string& name;
    std::string_view bytes;
  } sides[] = {{"BASE", base, files.base.Bytes()},
               {"OURS", ours, files.ours.bytes ? files.ours.bytes->View() : std::string_view()},
               {"THEIRS", theirs, files.theirs.Bytes()}};
  std::string_view before[std::size(sides)];
  for (std::size_t i = 0; i < std::size(sides); ++i) before[i] = TextBeforeSections(sides[i].bytes);
  for (std::size_t i = 0; i < std::size(sides); ++i) {
    std::vector<std::string_view> othersBefore;
    for (std::size_t j = 0; j < std::size(sides); ++j) {
      // Only a side that has a section counts here. With none, the text before the sections is the
      // whole file and the sizes are equal, as they are for an empty file.
      if (j != i && before[j].size() < sides[j].bytes.size()) othersBefore.push_back(before[j]);
    }
    if (const auto why = WhyNoThingsFile(sides[i].bytes, othersBefore)) {
      throw NotThingsFileError(std::string(sides[i].role) + " " + sides[i].name + " is not a things file: " + *why);
    }
  }
  return files;
}

MergeResult MergeThings(const FileSnapshot& base, const FileSnapshot& theirs, ini::IniFile& ours) {
  return Merger(base, theirs, ours).Run();
}

}  // namespace tolvek::sheet
