#include "sheet/ThingsMerge.h"

#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ini/IniText.h"
#include "model/ThingCodec.h"
#include "sheet/InParts.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingPicture.h"
#include "sheet/ThingsDifference.h"
#include "sheet/ThingsMergeLines.h"
#include "sheet/ThingsMergeSides.h"

namespace tolvek::sheet {
namespace {

struct KeyEntry {
  std::string name;
  std::string value;  // as readers see it
  std::string raw;    // as it is written (their side only)
};

// The keys of a thing, the first of each name, in file order.
using ThingKeys = std::vector<KeyEntry>;

ThingKeys FromSnapshot(const SnapshotSection& section) {
  ThingKeys keys;
  for (const SnapshotKey& key : KeysOf(section)) {
    keys.push_back({std::string(key.name), std::string(ini::Unquote(key.raw)), std::string(key.raw)});
  }
  return keys;
}

ThingKeys FromFile(ini::IniFile& file, const std::string& section) {
  ThingKeys keys;
  for (std::string& name : file.ReadKeys(section)) {
    std::string value = file.ReadValue(section, name).value_or(std::string());
    keys.push_back({std::move(name), std::move(value), std::string()});
  }
  return keys;
}

// Folded name -> entry, of the plain keys or of the picture's keys.
std::map<std::string, const KeyEntry*> Part(const ThingKeys& keys, bool picture) {
  std::map<std::string, const KeyEntry*> part;
  for (const KeyEntry& key : keys) {
    if (IsPictureKey(key.name) == picture) part.emplace(ini::FoldCase(key.name), &key);
  }
  return part;
}

bool SameValues(const std::map<std::string, const KeyEntry*>& a, const std::map<std::string, const KeyEntry*>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second->value != j->second->value) return false;
  }
  return true;
}

bool SameThing(const ThingKeys& a, const ThingKeys& b) {
  return SameValues(Part(a, false), Part(b, false)) && SameValues(Part(a, true), Part(b, true));
}

std::string PictureText(const ThingKeys& keys) {
  std::vector<KeyValue> values;
  for (const KeyEntry& key : keys) values.push_back({key.name, key.value});
  return PictureSummary(PictureFromKeys(values));
}

std::optional<std::string> ValueIn(const std::map<std::string, const KeyEntry*>& part, const std::string& folded) {
  const auto found = part.find(folded);
  if (found == part.end()) return std::nullopt;
  return found->second->value;
}

std::string ShownOrAbsent(const std::optional<std::string>& value) { return value ? Shown(*value) : "(absent)"; }

class Merger {
 public:
  Merger(const FileSnapshot& base, const FileSnapshot& theirs, ini::IniFile& ours)
      : base_(base), theirs_(theirs), ours_(ours) {}

  MergeResult Run() {
    // Most things are byte for byte as in the base: telling which, over the whole of both files,
    // is shared among a few threads.
    const std::vector<SnapshotSection>& based = base_.Sections();
    std::vector<const SnapshotSection*> theirsOf(based.size());
    std::vector<char> same(based.size());
    InParts(based.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t at = begin; at < end; ++at) {
        theirsOf[at] = theirs_.Find(based[at].name);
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
      if (!result_.conflicts.empty()) return;
      if (textBeforeSections_) ours_.PutTextBeforeSections(*textBeforeSections_);
      for (const std::string& identifier : erased_) {
        while (ours_.SectionExists(identifier)) ours_.EraseSection(identifier);
      }
      for (const auto& write : writes_) {
        if (write.text) {
          ours_.PutSectionText(write.section, *write.text, kAtTheEnd);
        } else {
          ours_.WriteString(write.section, write.key, write.raw);
          ++result_.keysWritten;
        }
      }
    });
    if (!result_.Clean()) result_.thingsChanged = result_.thingsAdded = result_.thingsRemoved = result_.keysWritten = 0;
    return result_;
  }

 private:
  // A key written, or a section made exactly text.
  struct Write {
    std::string section;
    std::string key;
    std::string raw;
    std::optional<std::string> text;
  };
  static constexpr std::size_t kAtTheEnd = static_cast<std::size_t>(-1);

  void Conflict(std::string_view identifier, const std::string& text) {
    result_.conflicts.push_back(Shown(identifier) + ": " + text);
  }

  void MergeTextBeforeSections() {
    const std::string_view base = TextBeforeSections(base_.Bytes());
    const std::string_view theirs = TextBeforeSections(theirs_.Bytes());
    if (base == theirs) return;
    const std::string ours = ours_.TextBeforeSections();
    const std::vector<MergeLine> oursLines = LinesBeforeSections(ours);
    const LinesMerge merge = MergeLines(LinesBeforeSections(base), oursLines, LinesBeforeSections(theirs));
    if (merge.conflictAt) {
      result_.conflicts.push_back("before the first thing: lines changed both ways, at line " +
                                  std::to_string(*merge.conflictAt + 1) + " of OURS");
      return;
    }
    const std::vector<MergeLine> theirsLines = LinesBeforeSections(theirs);
    std::string text;
    for (std::size_t at = 0; at < merge.lines.size(); ++at) {
      const PickedLine& line = merge.lines[at];
      AppendLine(text, (line.side == MergeSide::Ours ? oursLines : theirsLines)[line.index].bytes,
                 at + 1 == merge.lines.size());
    }
    if (text != ours) textBeforeSections_ = std::move(text);
  }

  // A line of the result, ended unless it is the last.
  static void AppendLine(std::string& text, std::string_view line, bool last) {
    text.append(line);
    if (!last && !line.empty() && line.back() != '\n' && line.back() != '\r') text.append("\r\n");
    if (!last && line.empty()) text.append("\r\n");
  }

  void MergeBased(const SnapshotSection& base, const SnapshotSection* theirs) {
    const std::string identifier(base.name);
    const ThingKeys baseKeys = FromSnapshot(base);
    const bool oursHas = ours_.SectionExists(identifier);
    if (theirs == nullptr) {
      if (!oursHas) return;
      if (!SameThing(FromFile(ours_, identifier), baseKeys)) {
        Conflict(identifier, "changed in OURS, removed in THEIRS");
        return;
      }
      const std::string oursText = ours_.SectionText(identifier).value_or(std::string());
      if (!SameOtherLines(LinesOfThing(base.bytes), LinesOfThing(oursText))) {
        Conflict(identifier, "its other lines changed in OURS, removed in THEIRS");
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
    if (!keysChanged && !linesChanged) return;
    if (!oursHas) {
      Conflict(identifier, keysChanged ? "removed in OURS, changed in THEIRS"
                                       : "removed in OURS, its other lines changed in THEIRS");
      return;
    }
    const bool linesWritten = linesChanged && MergeOtherLines(identifier, baseLines, theirLines);
    const bool keysWritten = keysChanged && MergeKeys(identifier, baseKeys, FromFile(ours_, identifier), theirKeys);
    if (linesWritten || keysWritten) ++result_.thingsChanged;
  }

  // Queues ours' section with the other lines merged; whether it changes.
  bool MergeOtherLines(const std::string& identifier, const std::vector<MergeLine>& base,
                       const std::vector<MergeLine>& theirs) {
    const std::string oursText = ours_.SectionText(identifier).value_or(std::string());
    const std::vector<MergeLine> ours = LinesOfThing(oursText);
    const LinesMerge merge = MergeLines(base, ours, theirs);
    if (merge.conflictAt) {
      Conflict(identifier, "lines other than keys changed both ways, at line " + std::to_string(*merge.conflictAt + 2) +
                               " of the thing in OURS");
      return false;
    }
    // Each key's first line stands where the merge puts it, once, as ours has it; a key only
    // their side has comes as they wrote it, and the merge of keys writes its value there.
    std::unordered_map<std::string_view, std::size_t> oursKeys;
    for (std::size_t at = 0; at < ours.size(); ++at) {
      if (ours[at].key) oursKeys.emplace(ours[at].token, at);
    }
    std::unordered_set<std::string_view> placed;
    std::vector<std::string_view> lines;
    for (const PickedLine& picked : merge.lines) {
      const MergeLine& line = (picked.side == MergeSide::Ours ? ours : theirs)[picked.index];
      if (!line.key) {
        lines.push_back(line.bytes);
        continue;
      }
      if (!placed.insert(line.token).second) continue;
      const auto inOurs = oursKeys.find(line.token);
      lines.push_back(inOurs != oursKeys.end() ? ours[inOurs->second].bytes : line.bytes);
    }
    for (const auto& [token, at] : oursKeys) {
      if (!placed.contains(token)) {
        Conflict(identifier, "lines other than keys changed in THEIRS around a key of OURS that THEIRS removed");
        return false;
      }
    }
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
      if (t == b || o == t) continue;
      const KeyEntry* named = theirPlain.contains(folded)  ? theirPlain.at(folded)
                              : oursPlain.contains(folded) ? oursPlain.at(folded)
                                                           : basePlain.at(folded);
      if (o != b) {
        Conflict(identifier, named->name + ": BASE " + ShownOrAbsent(b) + ", OURS " + ShownOrAbsent(o) + ", THEIRS " +
                                 ShownOrAbsent(t));
      } else if (!t) {
        Conflict(identifier, named->name + ": removed in THEIRS, and a merge does not remove keys");
      } else {
        writes_.push_back({identifier, named->name, named->raw, std::nullopt});
      }
    }
    MergePicture(identifier, base, ours, theirs);
    return writes_.size() > writesBefore;
  }

  void MergePicture(const std::string& identifier, const ThingKeys& base, const ThingKeys& ours,
                    const ThingKeys& theirs) {
    const auto basePicture = Part(base, true);
    const auto oursPicture = Part(ours, true);
    const auto theirPicture = Part(theirs, true);
    if (SameValues(theirPicture, basePicture) || SameValues(oursPicture, theirPicture)) return;
    if (!SameValues(oursPicture, basePicture)) {
      Conflict(identifier, "picture: BASE " + PictureText(base) + ", OURS " + PictureText(ours) + ", THEIRS " +
                               PictureText(theirs));
      return;
    }
    for (const auto& [folded, entry] : oursPicture) {
      if (!theirPicture.contains(folded)) {
        Conflict(identifier, entry->name + ": removed in THEIRS, and a merge does not remove keys");
      }
    }
    for (const KeyEntry& key : theirs) {
      if (!IsPictureKey(key.name)) continue;
      if (ValueIn(oursPicture, ini::FoldCase(key.name)) != key.value)
        writes_.push_back({identifier, key.name, key.raw, std::nullopt});
    }
  }

  const FileSnapshot& base_;
  const FileSnapshot& theirs_;
  ini::IniFile& ours_;
  MergeResult result_;
  std::vector<Write> writes_;
  std::vector<std::string> erased_;
  std::optional<std::string> textBeforeSections_;
};

}  // namespace

MergeFiles ReadMergeFiles(const std::string& base, const std::string& ours, const std::string& theirs) {
  auto oursRead = std::async(
      std::launch::async, [&ours] { return FileSnapshot::Read(ours, FileSnapshot::Missing::ReadAsEmpty).Content(); });
  auto [baseRead, theirsRead] = ReadSnapshots(base, theirs);
  MergeFiles files{std::move(baseRead), std::move(theirsRead), oursRead.get()};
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
