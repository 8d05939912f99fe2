// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingsMergeKeys.h"

#include <utility>

#include "ini/IniText.h"
#include "model/ThingCodec.h"
#include "sheet/ShownText.h"
#include "sheet/ThingPicture.h"

namespace tolvek::sheet {

// Turns a thing's keys, from a snapshot or from the open file, into one list of entries, and
// compares such lists by folded name and value. Part indexes a list as a sorted map of pointers
// into it, so the list must outlive the map and stay unchanged. Entries from a snapshot also carry
// the raw text, which is what gets written or shown in a conflict's block.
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

KeyPart Part(const ThingKeys& keys, bool picture) {
  KeyPart part;
  for (const KeyEntry& key : keys) {
    // emplace keeps the entry already there, so the first of two names that fold alike wins.
    if (IsPictureKey(key.name) == picture) part.emplace(ini::FoldCase(key.name), &key);
  }
  return part;
}

bool SameValues(const KeyPart& a, const KeyPart& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    // Both maps are sorted by folded name, so walking them in step pairs equal names whatever the
    // file order.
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

std::optional<std::string> ValueIn(const KeyPart& part, const std::string& folded) {
  const auto found = part.find(folded);
  if (found == part.end()) return std::nullopt;
  return found->second->value;
}

std::string ShownOrAbsent(const std::optional<std::string>& value) { return value ? Shown(*value) : "(absent)"; }

std::optional<TheirsKey> TheirsOf(const KeyPart& part, const std::string& folded) {
  const auto found = part.find(folded);
  if (found == part.end()) return std::nullopt;
  return TheirsKey{found->second->name, found->second->raw};
}

}  // namespace tolvek::sheet
