// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ConflictMarkers.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "ini/FoldedNames.h"
#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

constexpr std::size_t kMarkerLength = 7;

enum class Marker { None, Ours, Base, Sides, Theirs };

Marker MarkerOf(std::string_view line) {
  if (line.size() < kMarkerLength) return Marker::None;
  const char c = line[0];
  const Marker marker = c == '<'   ? Marker::Ours
                        : c == '|' ? Marker::Base
                        : c == '=' ? Marker::Sides
                        : c == '>' ? Marker::Theirs
                                   : Marker::None;
  if (marker == Marker::None) return marker;
  for (std::size_t i = 1; i < kMarkerLength; ++i) {
    if (line[i] != c) return Marker::None;
  }
  if (line.size() > kMarkerLength && line[kMarkerLength] != ' ' && line[kMarkerLength] != '\t') return Marker::None;
  return marker;
}

// Whether the line may be a section line: its first byte that is no blank is "[".
bool MaySectionLine(std::string_view line) {
  for (const char c : line) {
    if (!ini::IsBlank(c)) return c == '[';
  }
  return false;
}

// A whole block as the walk finds it: offsets into the bytes.
struct Block {
  std::size_t begin = 0;  // the opener's first byte
  std::size_t end = 0;    // past the closer's line end
  std::size_t oursBegin = 0, oursEnd = 0;
  std::size_t theirsBegin = 0, theirsEnd = 0;
  bool holdsSection = false;
  MarkedConflict conflict;
};

// Walks the lines once: onBlock(block) for every whole block, and the marker lines that make none.
template <class OnBlock>
std::vector<MarkerProblem> WalkBlocks(std::string_view bytes, OnBlock&& onBlock) {
  std::vector<MarkerProblem> problems;
  enum class Part { Outside, Ours, Base, Theirs } part = Part::Outside;
  std::string_view current;  // the identifier of the thing the walk stands in
  Block block;
  std::string oursKey;
  std::string theirsKey;
  std::size_t line = 0;
  const auto open = [&](std::size_t at) {
    part = Part::Ours;
    block = Block{};
    block.begin = at;
    block.conflict.line = line;
    oursKey.clear();
    theirsKey.clear();
  };
  ini::ForEachLine(bytes, [&](std::string_view text, ini::LineEnd lineEnd) {
    ++line;
    const auto at = static_cast<std::size_t>(text.data() - bytes.data());
    const std::size_t next = at + text.size() + ini::LineEndBytes(lineEnd).size();
    const Marker marker = MarkerOf(text);
    if (marker == Marker::None) {
      if (part == Part::Outside && !MaySectionLine(text)) return;
      const ini::LineMeaning meaning = ini::MeaningOf(text);
      if (meaning.kind == ini::LineMeaning::Kind::Section) {
        current = meaning.name;
        if (part != Part::Outside && !block.holdsSection) {
          block.holdsSection = true;
          block.conflict.identifier = std::string(current);
        }
      } else if (meaning.kind == ini::LineMeaning::Kind::Key && !meaning.name.empty() &&
                 (part == Part::Ours || part == Part::Theirs)) {
        std::string& key = part == Part::Ours ? oursKey : theirsKey;
        if (key.empty()) key = std::string(meaning.name);
      }
      return;
    }
    const bool expected = (part == Part::Outside && marker == Marker::Ours) ||
                          (part == Part::Ours && (marker == Marker::Base || marker == Marker::Sides)) ||
                          (part == Part::Base && marker == Marker::Sides) ||
                          (part == Part::Theirs && marker == Marker::Theirs);
    if (!expected) {
      problems.push_back({MarkerProblem::Kind::Misplaced, line});
      part = Part::Outside;
      if (marker != Marker::Ours) return;  // an opener inside a block begins a block of its own
    }
    switch (marker) {
      case Marker::Ours:
        open(at);
        block.oursBegin = next;
        if (!block.holdsSection) block.conflict.identifier = std::string(current);
        break;
      case Marker::Base:
        block.oursEnd = at;
        part = Part::Base;
        break;
      case Marker::Sides:
        if (part == Part::Ours) block.oursEnd = at;
        block.theirsBegin = next;
        part = Part::Theirs;
        break;
      case Marker::Theirs:
        block.theirsEnd = at;
        block.end = next;
        if (!block.holdsSection) block.conflict.key = !oursKey.empty() ? oursKey : theirsKey;
        part = Part::Outside;
        onBlock(std::as_const(block));
        break;
      case Marker::None: break;
    }
  });
  if (part != Part::Outside) problems.push_back({MarkerProblem::Kind::Unclosed, block.conflict.line});
  return problems;
}

// Whether a marker line of one of these characters stands anywhere. Marker characters are rare
// in a things file, so a search for each skips through it at the speed of memory; "=", which every
// key line holds, is never searched for (see HasMarkerLine).
bool HasMarkerLineOf(std::string_view bytes, std::initializer_list<char> characters) {
  for (const char c : characters) {
    std::size_t from = 0;
    while (from < bytes.size()) {
      const void* hit = std::memchr(bytes.data() + from, c, bytes.size() - from);
      if (hit == nullptr) break;
      const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
      const bool lineStart = at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r';
      if (lineStart && MarkerOf(bytes.substr(at, ini::LineLength(bytes.substr(at)))) != Marker::None) return true;
      from = at + 1;
    }
  }
  return false;
}

// Whether an opener, a base's marker or a closer stands anywhere: most files hold none, and saying
// so must cost little more than a look through their bytes. A line between the sides with none of
// them anywhere reads as a key line of no name, which every reader passes over.
bool HasMarkerLine(std::string_view bytes) { return HasMarkerLineOf(bytes, {'<', '|', '>'}); }

bool HoldsKey(std::string_view lines, std::string_view key) {
  bool holds = false;
  ini::ForEachLineUntil(lines, [&](std::string_view text) {
    const ini::LineMeaning meaning = ini::MeaningOf(text);
    holds = meaning.kind == ini::LineMeaning::Kind::Key && ini::FoldedEqual(meaning.name, key);
    return !holds;
  });
  return holds;
}

bool Chosen(const Block& block, std::string_view bytes, const ConflictChoice& choice) {
  if (!choice.identifier) return true;
  if (!ini::FoldedEqual(block.conflict.identifier, ini::TrimBlanks(*choice.identifier))) return false;
  if (!choice.key) return true;
  if (block.holdsSection) return false;
  const std::string_view key = ini::TrimBlanks(*choice.key);
  return HoldsKey(bytes.substr(block.oursBegin, block.oursEnd - block.oursBegin), key) ||
         HoldsKey(bytes.substr(block.theirsBegin, block.theirsEnd - block.theirsBegin), key);
}

}  // namespace

std::string ConflictBlock(std::string_view ours, std::string_view theirs, std::string_view lineEnd) {
  std::string block;
  block.reserve(kOursMarker.size() + kSidesMarker.size() + kTheirsMarker.size() + 3 * lineEnd.size() + ours.size() +
                theirs.size());
  block.append(kOursMarker).append(lineEnd).append(ours);
  block.append(kSidesMarker).append(lineEnd).append(theirs);
  block.append(kTheirsMarker).append(lineEnd);
  return block;
}

std::string EnglishText(const MarkerProblem& problem) {
  const std::string where = "line " + std::to_string(problem.line) + ": ";
  switch (problem.kind) {
    case MarkerProblem::Kind::Unclosed:
      return where + "a conflict marker \"" + std::string(kOursMarker.substr(0, kMarkerLength)) +
             "\" whose block is never closed";
    case MarkerProblem::Kind::Misplaced: return where + "a conflict marker outside its place in a block";
  }
  return where + "a conflict marker";
}

ConflictMarkersError::ConflictMarkersError(MarkerProblem problem)
    : std::runtime_error(EnglishText(problem)), problem_(problem) {}

bool HoldsConflictOpener(std::string_view bytes) { return HasMarkerLineOf(bytes, {'<'}); }

ConflictMarkers FindConflictMarkers(std::string_view bytes) {
  ConflictMarkers found;
  if (!HasMarkerLine(bytes)) return found;
  found.problems = WalkBlocks(bytes, [&](const Block& block) { found.conflicts.push_back(block.conflict); });
  return found;
}

Resolution ResolveConflicts(std::string_view bytes, const ConflictChoice& choice) {
  if (!HasMarkerLine(bytes)) return {std::string(bytes), 0, 0};
  std::vector<Block> blocks;
  const std::vector<MarkerProblem> problems = WalkBlocks(bytes, [&](const Block& block) { blocks.push_back(block); });
  if (!problems.empty()) throw ConflictMarkersError(problems.front());
  Resolution resolution;
  resolution.text.reserve(bytes.size());
  std::size_t copied = 0;
  for (const Block& block : blocks) {
    if (!Chosen(block, bytes, choice)) {
      ++resolution.left;
      continue;
    }
    ++resolution.resolved;
    resolution.text.append(bytes.substr(copied, block.begin - copied));
    const bool ours = choice.side == MergeSide::Ours;
    const std::size_t from = ours ? block.oursBegin : block.theirsBegin;
    const std::size_t to = ours ? block.oursEnd : block.theirsEnd;
    resolution.text.append(bytes.substr(from, to - from));
    copied = block.end;
  }
  resolution.text.append(bytes.substr(copied));
  return resolution;
}

}  // namespace tolvek::sheet
