// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// git's conflict markers in a things file: the blocks a merge writes where both sides changed one
// key, picture, thing or stretch of lines; found again, and resolved by taking one side.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/ThingsMergeLines.h"

namespace tolvek::sheet {

// The marker lines as git writes them: the opener, the line between the sides, the closer.
inline constexpr std::string_view kOursMarker = "<<<<<<< ours";
inline constexpr std::string_view kSidesMarker = "=======";
inline constexpr std::string_view kTheirsMarker = ">>>>>>> theirs";

// A block of markers around the two sides, each given as whole lines with their line ends (or
// nothing, for a side that lacks what the other has); the marker lines end with lineEnd.
std::string ConflictBlock(std::string_view ours, std::string_view theirs, std::string_view lineEnd);

// One block of conflict markers found in a file.
struct MarkedConflict {
  // The thing: the first whose section line the block holds (a thing one side removed), else the
  // one the block stands in; empty before the first thing. Windows-1251, as the file has it.
  std::string identifier;
  // The first key of the block's lines, ours' before theirs'; empty when the block holds a section
  // line or no key.
  std::string key;
  std::size_t line = 0;  // of the opener, from 1
  friend bool operator==(const MarkedConflict&, const MarkedConflict&) = default;
};

// A marker line that makes no whole block.
struct MarkerProblem {
  enum class Kind {
    Unclosed,   // an opener whose block the file never closes
    Misplaced,  // a line between the sides or a closer outside a block, or a second opener inside one
  };
  Kind kind = Kind::Unclosed;
  std::size_t line = 0;  // from 1
  friend bool operator==(const MarkerProblem&, const MarkerProblem&) = default;
};

// "line 12: a conflict marker whose block is never closed".
std::string EnglishText(const MarkerProblem& problem);

// Marker lines that a resolve cannot take a side of: what() is EnglishText of the first.
class ConflictMarkersError : public std::runtime_error {
 public:
  explicit ConflictMarkersError(MarkerProblem problem);
  const MarkerProblem& Problem() const { return problem_; }

 private:
  MarkerProblem problem_;
};

// Every block of the bytes and every marker line that makes none, in file order. A marker line
// is git's: seven "<", "=", "|" (the base's side, as git's diff3 style writes it) or ">" at the
// start of a line, then its end or a blank; any other line, a things file's keys among them, is
// none. Looks at the start of each line only.
struct ConflictMarkers {
  std::vector<MarkedConflict> conflicts;
  std::vector<MarkerProblem> problems;
  bool Any() const { return !conflicts.empty() || !problems.empty(); }
};
ConflictMarkers FindConflictMarkers(std::string_view bytes);

// Whether the bytes hold an opener, the one marker line every conflict has: a third of the cost of
// FindConflictMarkers on a file without markers, for a caller that looks at every file it opens
// (the window). A file without one holds no conflict, though it may hold marker lines left over
// from one, which FindConflictMarkers reports.
bool HoldsConflictOpener(std::string_view bytes);

// Which blocks a resolve takes one side of: every block, those of one thing (its identifier
// matched without regard to case, as the file's readers match it; the empty identifier names the
// lines before the first thing), or those of one key of it.
struct ConflictChoice {
  MergeSide side = MergeSide::Ours;
  std::optional<std::string> identifier;  // Windows-1251
  std::optional<std::string> key;         // only with an identifier
};

struct Resolution {
  std::string text;
  std::size_t resolved = 0;  // blocks that gave way to their chosen side's lines
  std::size_t left = 0;      // blocks left as they stand
};

// The bytes with each chosen block replaced by the lines of its chosen side (a base's side, in
// git's diff3 style, goes with its markers); every other byte stays. Throws ConflictMarkersError
// for the first marker line that makes no block, so that nothing is taken from a side whose end
// is not known.
Resolution ResolveConflicts(std::string_view bytes, const ConflictChoice& choice);

}  // namespace tolvek::sheet
