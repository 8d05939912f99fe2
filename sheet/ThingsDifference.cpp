#include "sheet/ThingsDifference.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "ini/Cp1251.h"
#include "ini/IniText.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {
namespace {

bool IsPictureKey(std::string_view key) { return SameKey(key, "ImageID") || IsPictureChunkOrCount(key); }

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
  for (const KeyValue& key : PlainKeys(keys)) change.keys.push_back({std::string(key.name), std::nullopt, std::string(key.value)});
  change.pictureAfter = PictureSummary(PictureFromKeys(keys));
  return change;
}

std::optional<ThingChange> Changed(const SnapshotSection& before, const SnapshotSection& after) {
  if (before.bytes == after.bytes) return std::nullopt;
  const std::vector<KeyValue> beforeKeys = KeyValuesOf(before);
  const std::vector<KeyValue> afterKeys = KeyValuesOf(after);
  std::unordered_map<std::string, std::string_view> afterValues;
  for (const KeyValue& key : PlainKeys(afterKeys)) afterValues.emplace(ini::FoldCase(key.name), key.value);
  ThingChange change;
  change.identifier = std::string(after.name);
  for (const KeyValue& key : PlainKeys(beforeKeys)) {
    const auto found = afterValues.find(ini::FoldCase(key.name));
    if (found == afterValues.end()) {
      change.keys.push_back({std::string(key.name), std::string(key.value), std::nullopt});
      continue;
    }
    if (found->second != key.value) change.keys.push_back({std::string(key.name), std::string(key.value), std::string(found->second)});
    afterValues.erase(found);
  }
  for (const KeyValue& key : PlainKeys(afterKeys)) {
    if (afterValues.contains(ini::FoldCase(key.name))) {
      change.keys.push_back({std::string(key.name), std::nullopt, std::string(key.value)});
    }
  }
  const std::string pictureBefore = PictureSummary(PictureFromKeys(beforeKeys));
  const std::string pictureAfter = PictureSummary(PictureFromKeys(afterKeys));
  if (pictureBefore != pictureAfter) {
    change.pictureBefore = pictureBefore;
    change.pictureAfter = pictureAfter;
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

std::string Escaped(std::string_view fileText) {
  std::string text;
  text.reserve(fileText.size());
  std::size_t plainFrom = 0;
  auto flush = [&](std::size_t to) {
    if (to > plainFrom) text += ini::Cp1251ToUtf8(fileText.substr(plainFrom, to - plainFrom));
  };
  for (std::size_t i = 0; i < fileText.size(); ++i) {
    const auto byte = static_cast<unsigned char>(fileText[i]);
    if (byte >= 0x20 && byte != 0x7F && byte != 0x98) continue;
    flush(i);
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
    text += escape;
    plainFrom = i + 1;
  }
  flush(fileText.size());
  return text;
}

bool BlankAtAnEnd(std::string_view text) {
  return !text.empty() && (ini::IsBlank(text.front()) || ini::IsBlank(text.back()));
}

}  // namespace

std::string Shown(std::string_view fileText) {
  if (fileText.empty() || BlankAtAnEnd(fileText)) return "\"" + Escaped(fileText) + "\"";
  return Escaped(fileText);
}

std::string ShownValue(std::string_view fileText) {
  if (BlankAtAnEnd(fileText)) return "\"" + Escaped(fileText) + "\"";
  return Escaped(fileText);
}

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
      text += "    picture: " + (thing.pictureBefore ? *thing.pictureBefore + " → " : std::string()) + *thing.pictureAfter + "\n";
    }
  }
  if (difference.moved > 0) {
    text += "order: " + std::to_string(difference.moved) + (difference.moved == 1 ? " thing stands" : " things stand") +
            " elsewhere\n";
  }
  return text;
}

}  // namespace tolvek::sheet
