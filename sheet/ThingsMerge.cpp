#include "sheet/ThingsMerge.h"

#include <future>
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
      for (std::size_t at = 0; at < based.size(); ++at) {
        if (!same[at]) MergeBased(based[at], theirsOf[at]);
      }
      for (const SnapshotSection& theirs : theirs_.Sections()) {
        if (base_.Find(theirs.name) == nullptr) MergeAdded(theirs);
      }
      if (!result_.conflicts.empty()) return;
      for (const std::string& identifier : erased_) {
        while (ours_.SectionExists(identifier)) ours_.EraseSection(identifier);
      }
      for (const auto& write : writes_) ours_.WriteString(write.section, write.key, write.raw);
    });
    result_.keysWritten = writes_.size();
    if (!result_.Clean()) result_.thingsChanged = result_.thingsAdded = result_.thingsRemoved = result_.keysWritten = 0;
    return result_;
  }

 private:
  struct Write {
    std::string section;
    std::string key;
    std::string raw;
  };

  void Conflict(std::string_view identifier, const std::string& text) {
    result_.conflicts.push_back(Shown(identifier) + ": " + text);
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
      erased_.push_back(identifier);
      ++result_.thingsRemoved;
      return;
    }
    const ThingKeys theirKeys = FromSnapshot(*theirs);
    if (SameThing(baseKeys, theirKeys)) return;
    if (!oursHas) {
      Conflict(identifier, "removed in OURS, changed in THEIRS");
      return;
    }
    MergeKeys(identifier, baseKeys, FromFile(ours_, identifier), theirKeys);
  }

  void MergeAdded(const SnapshotSection& theirs) {
    const std::string identifier(theirs.name);
    const ThingKeys theirKeys = FromSnapshot(theirs);
    if (ours_.SectionExists(identifier)) {
      MergeKeys(identifier, {}, FromFile(ours_, identifier), theirKeys);
      return;
    }
    for (const KeyEntry& key : theirKeys) writes_.push_back({identifier, key.name, key.raw});
    ++result_.thingsAdded;
  }

  void MergeKeys(const std::string& identifier, const ThingKeys& base, const ThingKeys& ours, const ThingKeys& theirs) {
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
        writes_.push_back({identifier, named->name, named->raw});
      }
    }
    MergePicture(identifier, base, ours, theirs);
    if (writes_.size() > writesBefore) ++result_.thingsChanged;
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
        writes_.push_back({identifier, key.name, key.raw});
    }
  }

  const FileSnapshot& base_;
  const FileSnapshot& theirs_;
  ini::IniFile& ours_;
  MergeResult result_;
  std::vector<Write> writes_;
  std::vector<std::string> erased_;
};

}  // namespace

MergeFiles ReadMergeFiles(const std::string& base, const std::string& ours, const std::string& theirs) {
  auto oursRead = std::async(
      std::launch::async, [&ours] { return FileSnapshot::Read(ours, FileSnapshot::Missing::ReadAsEmpty).Content(); });
  auto [baseRead, theirsRead] = ReadSnapshots(base, theirs);
  return {std::move(baseRead), std::move(theirsRead), oursRead.get()};
}

MergeResult MergeThings(const FileSnapshot& base, const FileSnapshot& theirs, ini::IniFile& ours) {
  return Merger(base, theirs, ours).Run();
}

}  // namespace tolvek::sheet
