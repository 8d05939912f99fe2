// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a things file that hold no key of a thing, merged three ways as lines are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::sheet {

// One line of a version: what it is compared by, and its bytes with its line end.
struct MergeLine {
  std::string token;
  std::string_view bytes;
  bool key = false;  // the first line of its key in a thing: compared by the key's name alone
};

// The bytes before the first section line: the lines that belong to no thing.
std::string_view TextBeforeSections(std::string_view bytes);
// Those lines, each compared by its text without its line end.
std::vector<MergeLine> LinesBeforeSections(std::string_view bytes);
// The lines of a section after its section line. The first line of each key is compared by the
// key's name alone (its value is merged key by key); every other line (comments, blank lines,
// lines without a key, later lines of a key, which no reader sees) by its text.
std::vector<MergeLine> LinesOfThing(std::string_view section);
// Whether the lines other than keys are the same in both, in the same order.
bool SameOtherLines(const std::vector<MergeLine>& a, const std::vector<MergeLine>& b);

enum class MergeSide : unsigned char { Ours, Theirs };

struct PickedLine {
  MergeSide side;
  std::size_t index;
};

// A stretch of lines changed both ways: OURS' lines [oursFrom, oursTo) and THEIRS' [theirsFrom,
// theirsTo), which stand in the result before lines[at].
struct LinesConflict {
  std::size_t at = 0;
  std::size_t oursFrom = 0;
  std::size_t oursTo = 0;
  std::size_t theirsFrom = 0;
  std::size_t theirsTo = 0;
};

// A merge of lines: the lines of the result, each taken from one side, and the stretches that
// neither side's lines can stand for.
struct LinesMerge {
  std::vector<PickedLine> lines;
  std::vector<LinesConflict> conflicts;
};

// git's three-way rule over the lines matched by a longest common subsequence: a stretch changed
// on one side only is taken from that side, one changed the same way on both stays, and one
// changed both ways differently is a conflict, which holds none of its lines in `lines`. Stretches
// changed on both sides with no common line between them count as one. A stretch taken from
// THEIRS is followed by OURS' key lines of it (first lines of keys), so that a merge of lines
// never takes a key away: whether it goes is the merge of keys' to say.
LinesMerge MergeLines(const std::vector<MergeLine>& base, const std::vector<MergeLine>& ours,
                      const std::vector<MergeLine>& theirs);

}  // namespace tolvek::sheet
