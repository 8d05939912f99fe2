#pragma once
// The lines of a things file that hold no key of a thing, merged three ways as lines are.
#include <cstddef>
#include <optional>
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

// A merge of lines: the lines of the result, each taken from one side; or, when a stretch of
// lines was changed both ways, the index in OURS where that stretch begins.
struct LinesMerge {
  std::vector<PickedLine> lines;
  std::optional<std::size_t> conflictAt;
};

// git's three-way rule over the lines matched by a longest common subsequence: a stretch changed
// on one side only is taken from that side, one changed the same way on both stays, and one
// changed both ways differently is a conflict. Stretches changed on both sides with no common
// line between them count as one.
LinesMerge MergeLines(const std::vector<MergeLine>& base, const std::vector<MergeLine>& ours,
                      const std::vector<MergeLine>& theirs);

}  // namespace tolvek::sheet
