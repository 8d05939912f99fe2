// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingsDifference.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "ini/Cp1251.h"
#include "ini/IniText.h"
#include "model/ThingCodec.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {
namespace {

std::vector<KeyValue> PlainKeys(const std::vector<KeyValue>& keys) {
  std::vector<KeyValue> plain;
  for (const KeyValue& key : keys) {
    if (!IsPictureKey(key.name)) plain.push_back(key);
  }
  return plain;
}

ThingChange Added(const SnapshotSection& section) {
  ThingChange change;
  change.kind = ThingChange::Kind::Added;
  change.identifier = std::string(section.name);
  const std::vector<KeyValue> keys = KeyValuesOf(section);
  for (const KeyValue& key : PlainKeys(keys))
    change.keys.push_back({std::string(key.name), std::nullopt, std::string(key.value)});
  change.pictureAfter = PictureSummary(PictureFromKeys(keys));
  return change;
}

// The keys of a thing split into the plain ones and the picture's, each in file order.
struct SplitKeys {
  std::vector<KeyValue> all;
  std::vector<KeyValue> plain;
  std::vector<KeyValue> picture;
};

SplitKeys Split(const SnapshotSection& section) {
  SplitKeys keys;
  keys.all = KeyValuesOf(section);
  for (const KeyValue& key : keys.all) (IsPictureKey(key.name) ? keys.picture : keys.plain).push_back(key);
  return keys;
}

bool SameNames(const std::vector<KeyValue>& a, const std::vector<KeyValue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameKey(a[i].name, b[i].name)) return false;
  }
  return true;
}

void CompareKeys(const std::vector<KeyValue>& before, const std::vector<KeyValue>& after,
                 std::vector<KeyChange>& changes) {
  if (SameNames(before, after)) {
    // The usual case: the same keys in the same order, some values changed.
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i].value != after[i].value) {
        changes.push_back({std::string(before[i].name), std::string(before[i].value), std::string(after[i].value)});
      }
    }
    return;
  }
  std::unordered_map<std::string, std::string_view> afterValues;
  for (const KeyValue& key : after) afterValues.emplace(ini::FoldCase(key.name), key.value);
  for (const KeyValue& key : before) {
    const auto found = afterValues.find(ini::FoldCase(key.name));
    if (found == afterValues.end()) {
      changes.push_back({std::string(key.name), std::string(key.value), std::nullopt});
      continue;
    }
    if (found->second != key.value)
      changes.push_back({std::string(key.name), std::string(key.value), std::string(found->second)});
    afterValues.erase(found);
  }
  for (const KeyValue& key : after) {
    if (afterValues.contains(ini::FoldCase(key.name)))
      changes.push_back({std::string(key.name), std::nullopt, std::string(key.value)});
  }
}

// The picture's keys in the same order with the same values: the same picture, without decoding
// its chunks. (Keys in other orders are compared by the decoded pictures.)
bool SamePictureKeys(const std::vector<KeyValue>& before, const std::vector<KeyValue>& after) {
  if (!SameNames(before, after)) return false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].value != after[i].value) return false;
  }
  return true;
}

// Where the longest common ending of the two sections begins in each, at the start of a line in
// both and after their section lines: each section's length when they end differently.
std::pair<std::size_t, std::size_t> CommonEndingStarts(std::string_view a, std::string_view b) {
  constexpr std::size_t kBlock = 64;
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t common = 0;
  while (common + kBlock <= most &&
         std::memcmp(a.data() + a.size() - common - kBlock, b.data() + b.size() - common - kBlock, kBlock) == 0) {
    common += kBlock;
  }
  while (common < most && a[a.size() - 1 - common] == b[b.size() - 1 - common]) ++common;
  const std::string_view ending = a.substr(a.size() - common);
  // A line of the ending begins after an LF, or after a CR that no LF follows. The first line may
  // begin in one section and not in the other, so only the lines after it count.
  std::size_t skip = 0;
  for (std::size_t i = 1; i <= ending.size(); ++i) {
    const char last = ending[i - 1];
    if (last == '\n' || (last == '\r' && (i == ending.size() || ending[i] != '\n'))) {
      skip = i;
      break;
    }
  }
  if (skip == 0) return {a.size(), b.size()};
  return {a.size() - common + skip, b.size() - common + skip};
}

std::optional<ThingChange> Changed(const SnapshotSection& before, const SnapshotSection& after) {
  if (before.bytes == after.bytes) return std::nullopt;
  ThingChange change;
  change.identifier = std::string(after.name);
  // Most changes touch a few lines near the top of a section, the chunks after them the same. The
  // common ending's lines hold the same keys with the same values on both sides, and when the
  // lines before them hold the same names, the first of every name stands on the same side of
  // the ending in both: then only the lines before it need reading.
  const auto [beforeHead, afterHead] = CommonEndingStarts(before.bytes, after.bytes);
  const SplitKeys headBefore = Split({before.name, before.bytes.substr(0, beforeHead)});
  const SplitKeys headAfter = Split({after.name, after.bytes.substr(0, afterHead)});
  const bool headsDecide = SameNames(headBefore.all, headAfter.all);
  bool samePicture = false;
  if (headsDecide) {
    CompareKeys(headBefore.plain, headAfter.plain, change.keys);
    samePicture = SamePictureKeys(headBefore.picture, headAfter.picture);
  }
  if (!headsDecide || !samePicture) {
    const SplitKeys beforeKeys = Split(before);
    const SplitKeys afterKeys = Split(after);
    if (!headsDecide) CompareKeys(beforeKeys.plain, afterKeys.plain, change.keys);
    if (!SamePictureKeys(beforeKeys.picture, afterKeys.picture)) {
      const std::string pictureBefore = PictureSummary(PictureFromKeys(beforeKeys.all));
      const std::string pictureAfter = PictureSummary(PictureFromKeys(afterKeys.all));
      if (pictureBefore != pictureAfter) {
        change.pictureBefore = pictureBefore;
        change.pictureAfter = pictureAfter;
      }
    }
  }
  if (change.keys.empty() && !change.pictureAfter) return std::nullopt;
  return change;
}

// The number of entries outside a longest increasing run of the sequence.
std::size_t OutOfOrder(const std::vector<std::size_t>& sequence) {
  std::vector<std::size_t> tails;
  for (const std::size_t value : sequence) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), value);
    if (at == tails.end()) {
      tails.push_back(value);
    } else {
      *at = value;
    }
  }
  return sequence.size() - tails.size();
}

}  // namespace

ThingsDifference CompareSnapshots(const FileSnapshot& before, const FileSnapshot& after) {
  ThingsDifference difference;
  std::unordered_map<const SnapshotSection*, std::size_t> positionBefore;
  for (std::size_t i = 0; i < before.Sections().size(); ++i) {
    const SnapshotSection& section = before.Sections()[i];
    positionBefore.emplace(&section, i);
    const SnapshotSection* other = after.Find(section.name);
    if (other == nullptr) {
      ThingChange removed;
      removed.kind = ThingChange::Kind::Removed;
      removed.identifier = std::string(section.name);
      difference.things.push_back(std::move(removed));
    } else if (auto changed = Changed(section, *other)) {
      difference.things.push_back(std::move(*changed));
    }
  }
  std::vector<std::size_t> order;
  for (const SnapshotSection& section : after.Sections()) {
    const SnapshotSection* other = before.Find(section.name);
    if (other == nullptr) {
      difference.things.push_back(Added(section));
    } else {
      order.push_back(positionBefore.at(other));
    }
  }
  difference.moved = OutOfOrder(order);
  return difference;
}

std::string DifferenceText(const ThingsDifference& difference) {
  std::string text;
  for (const ThingChange& thing : difference.things) {
    switch (thing.kind) {
      case ThingChange::Kind::Added: text += "+ "; break;
      case ThingChange::Kind::Removed: text += "- "; break;
      case ThingChange::Kind::Changed: text += "~ "; break;
    }
    text += Shown(thing.identifier) + "\n";
    for (const KeyChange& key : thing.keys) {
      text += "    ";
      if (!key.before) {
        text += "+ " + Escaped(key.key) + "=" + ShownValue(*key.after);
      } else if (!key.after) {
        text += "- " + Escaped(key.key) + "=" + ShownValue(*key.before);
      } else {
        text += Escaped(key.key) + ": " + Shown(*key.before) + " → " + Shown(*key.after);
      }
      text += "\n";
    }
    if (thing.pictureAfter) {
      text += "    picture: " + (thing.pictureBefore ? *thing.pictureBefore + " → " : std::string()) +
              *thing.pictureAfter + "\n";
    }
  }
  if (difference.moved > 0) {
    text += "order: " + std::to_string(difference.moved) + (difference.moved == 1 ? " thing stands" : " things stand") +
            " elsewhere\n";
  }
  return text;
}

}  // namespace tolvek::sheet
