// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A merge's conflicts put into OURS between git's conflict markers, once its clean changes are
// written: each key, picture and stretch of lines of a thing where it stands, a thing one side
// removed around its section.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvek::sheet {

// The first line end of the text, or CR LF when it has none: what marker lines end with.
std::string_view LineEndOf(std::string_view text);

// A comment line that holds the place of a stretch's block while the keys of its thing are
// written (a key line would take new keys after it), unique to the merge through its number and a
// NUL byte, which no side of a merge holds.
std::string StretchPlaceholder(std::size_t number);

// A key as THEIRS has it: its name and its value as written.
struct TheirsKey {
  std::string name;
  std::string raw;
};

// The conflicts within one thing's section.
struct ThingMarks {
  struct Key {
    std::string folded;               // the key's name, folded
    std::optional<TheirsKey> theirs;  // nothing: THEIRS removed it
  };
  std::vector<Key> keys;
  // THEIRS' picture keys, when the picture is in conflict.
  std::optional<std::vector<TheirsKey>> theirsPicture;
  // Each placeholder line (without its line end) and the block that takes its place.
  std::vector<std::pair<std::string, std::string>> stretches;
};

// The section with its conflicts marked. A key's block stands where OURS' line of it stands (with
// THEIRS' line, named as OURS names it), or, when OURS lacks the key, after the last key line; the
// picture's block where OURS' first picture line stands, holding all of them; a placeholder gives
// way to its block.
std::string MarkedSection(std::string_view section, const ThingMarks& marks);

// A thing removed on one side and changed on the other: OURS' section, which THEIRS removed (no
// text), or THEIRS' section, which OURS removed.
struct WholeThingMark {
  std::string identifier;
  std::optional<std::string> theirsSection;
};

// The file with each such thing marked: OURS' section (the first of its name) between the opener
// and an empty THEIRS' side, THEIRS' one after an empty OURS' side at the end of the file.
std::string MarkedWholeThings(std::string_view text, const std::vector<WholeThingMark>& marks);

}  // namespace tolvek::sheet
