// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thing's keys as a merge compares them: by folded name, values as readers see them, the
// picture's keys apart from the others.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ThingsMergeMarks.h"

namespace tolvek::sheet {

struct KeyEntry {
  std::string name;
  std::string value;  // as readers see it
  std::string raw;    // as it is written (their side only)
};

// The keys of a thing, the first of each name, in file order.
using ThingKeys = std::vector<KeyEntry>;
// Folded name -> entry.
using KeyPart = std::map<std::string, const KeyEntry*>;

ThingKeys FromSnapshot(const SnapshotSection& section);
ThingKeys FromFile(ini::IniFile& file, const std::string& section);

// The plain keys, or the picture's keys (ImageID, ImageNum and the chunks).
KeyPart Part(const ThingKeys& keys, bool picture);
bool SameValues(const KeyPart& a, const KeyPart& b);
// Every key the same as readers see it, letter case of names aside.
bool SameThing(const ThingKeys& a, const ThingKeys& b);

// The picture the keys make, summed up as the differences show it.
std::string PictureText(const ThingKeys& keys);
std::optional<std::string> ValueIn(const KeyPart& part, const std::string& folded);
// A value as the merge's messages show it: "(absent)" for none.
std::string ShownOrAbsent(const std::optional<std::string>& value);
// The key of that folded name as THEIRS has it, for a conflict's block.
std::optional<TheirsKey> TheirsOf(const KeyPart& part, const std::string& folded);

}  // namespace tolvek::sheet
