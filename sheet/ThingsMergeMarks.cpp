// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingsMergeMarks.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "ini/FoldedNames.h"
#include "ini/IniText.h"
#include "ini/SectionLines.h"
#include "model/ThingCodec.h"
#include "sheet/ConflictMarkers.h"

namespace tolvek::sheet {
namespace {

// Renders unresolved merge conflicts as marker blocks in OURS' text, at two levels. MarkedSection
// splits one section into pieces, swaps conflicted lines for blocks, slots in what OURS lacks and
// joins the pieces again; MarkedWholeThings works on the whole file by byte offsets and wraps or
// appends entire sections. Both take their line end from the first line of their input, and both
// end a side's last line before a marker follows it.
bool Ended(std::string_view text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

// The text as lines of a block's side: its last line ended.
std::string Ending(std::string text, std::string_view lineEnd) {
  if (!text.empty() && !Ended(text)) text.append(lineEnd);
  return text;
}

// The raw value goes in untouched, with no quoting or trimming, so the block shows what THEIRS
// wrote.
std::string KeyLine(std::string_view name, const TheirsKey& theirs, std::string_view lineEnd) {
  std::string line(name);
  return line.append("=").append(theirs.raw).append(lineEnd);
}

}  // namespace

std::string_view LineEndOf(std::string_view text) {
  const std::size_t length = ini::LineLength(text);
  const std::size_t end = ini::LineEndLength(text.substr(length));
  return end == 0 ? std::string_view("\r\n") : text.substr(length, end);
}

std::string StretchPlaceholder(std::size_t number) {
  // The explicit length 3 keeps the NUL; built from the bare literal, the string would stop before
  // it.
  return std::string("; \0", 3) + "lines changed both ways, " + std::to_string(number);
}

std::string MarkedSection(std::string_view section, const ThingMarks& marks) {
  const std::string_view lineEnd = LineEndOf(section);
  // The section's lines and blocks in order; the blocks of what OURS lacks go after the last key.
  std::vector<std::string> pieces;
  // Starts just past the section line, so a section without keys gets its added blocks directly
  // under it.
  std::size_t afterLastKey = 1;
  std::optional<std::size_t> picturePiece;
  std::string oursPicture;
  std::unordered_set<std::string> seen;
  std::unordered_set<std::string> marked;
  bool sectionLine = true;
  ini::ForEachLine(section, [&](std::string_view text, ini::LineEnd end) {
    std::string line = std::string(text).append(ini::LineEndBytes(end));
    if (std::exchange(sectionLine, false)) {
      pieces.push_back(std::move(line));
      return;
    }
    // Placeholders are compared before the line is parsed, since each reads as a comment and would
    // otherwise be copied through.
    for (const auto& [placeholder, block] : marks.stretches) {
      if (text == placeholder) {
        pieces.push_back(block);
        return;
      }
    }
    const ini::LineMeaning meaning = ini::MeaningOf(text);
    if (meaning.kind != ini::LineMeaning::Kind::Key || meaning.name.empty()) {
      pieces.push_back(std::move(line));
      return;
    }
    std::string folded = ini::FoldCase(meaning.name);
    // Only the first line of a key can be marked; a repeat, in whatever letter case, is copied as
    // it stands.
    if (!seen.insert(folded).second) {
      pieces.push_back(std::move(line));
      return;
    }
    if (marks.theirsPicture && IsPictureKey(meaning.name)) {
      if (!picturePiece) {
        // An empty piece reserves the picture's place while its lines are gathered. The index
        // stays valid because pieces are only appended to during the walk.
        picturePiece = pieces.size();
        pieces.emplace_back();
      }
      oursPicture.append(Ending(std::move(line), lineEnd));
      afterLastKey = *picturePiece + 1;
      return;
    }
    const auto mark = std::find_if(marks.keys.begin(), marks.keys.end(),
                                   [&](const ThingMarks::Key& key) { return key.folded == folded; });
    if (mark != marks.keys.end()) {
      marked.insert(folded);
      const std::string theirs = mark->theirs ? KeyLine(meaning.name, *mark->theirs, lineEnd) : std::string();
      line = ConflictBlock(Ending(std::move(line), lineEnd), theirs, lineEnd);
    }
    pieces.push_back(std::move(line));
    // With a section line, one key and a comment as pieces 0, 1 and 2, this stays 2, so added
    // blocks land between the key and the comment.
    afterLastKey = pieces.size();
  });
  std::vector<std::string> absent;
  if (marks.theirsPicture) {
    std::string theirs;
    for (const TheirsKey& key : *marks.theirsPicture) theirs.append(KeyLine(key.name, key, lineEnd));
    std::string block = ConflictBlock(oursPicture, theirs, lineEnd);
    if (picturePiece) {
      // Must be filled before the insertion below, which can shift the indices.
      pieces[*picturePiece] = std::move(block);
    } else {
      absent.push_back(std::move(block));
    }
  }
  for (const ThingMarks::Key& key : marks.keys) {
    // A key that neither side has any more gets no block.
    if (!marked.contains(key.folded) && key.theirs) {
      absent.push_back(ConflictBlock({}, KeyLine(key.theirs->name, *key.theirs, lineEnd), lineEnd));
    }
  }
  // The minimum covers an empty section, where there may be no piece at index 1.
  pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(std::min(afterLastKey, pieces.size())), absent.begin(),
                absent.end());
  std::string text;
  text.reserve(section.size() + 64 * (marks.keys.size() + marks.stretches.size() + 1));
  for (std::size_t at = 0; at < pieces.size(); ++at) {
    text.append(pieces[at]);
    // An unended last line of OURS gets a line end only if something now follows it; the final
    // piece keeps its missing one.
    if (at + 1 < pieces.size() && !Ended(pieces[at])) text.append(lineEnd);
  }
  return text;
}

std::string MarkedWholeThings(std::string_view text, const std::vector<WholeThingMark>& marks) {
  const std::string_view lineEnd = LineEndOf(text);
  const std::vector<ini::FoundSectionLine> lines = ini::FindSectionLines(text);
  // Where OURS' sections that THEIRS removed begin and end, in file order.
  std::vector<std::pair<std::size_t, std::size_t>> enclosed;
  for (const WholeThingMark& mark : marks) {
    if (mark.theirsSection) continue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!ini::FoldedEqual(lines[i].name, mark.identifier)) continue;
      // A section runs up to the next section line, or to the end of the text for the last one.
      enclosed.emplace_back(lines[i].start, i + 1 < lines.size() ? lines[i + 1].start : text.size());
      break;
    }
  }
  // The copy below only moves forward, while the marks may come in any order.
  std::sort(enclosed.begin(), enclosed.end());
  std::string marked;
  marked.reserve(text.size() + 64 * marks.size());
  std::size_t copied = 0;
  // For a section at bytes 20 to 40 of 100, bytes 0 to 20 are copied, the block replaces 20 to 40,
  // and the tail from 40 follows after the loop.
  for (const auto& [begin, end] : enclosed) {
    marked.append(text.substr(copied, begin - copied));
    marked.append(ConflictBlock(Ending(std::string(text.substr(begin, end - begin)), lineEnd), {}, lineEnd));
    copied = end;
  }
  marked.append(text.substr(copied));
  for (const WholeThingMark& mark : marks) {
    if (!mark.theirsSection) continue;
    // Without this, an opening marker would be glued to an unended last line.
    if (!marked.empty() && !Ended(marked)) marked.append(lineEnd);
    marked.append(ConflictBlock({}, Ending(*mark.theirsSection, lineEnd), lineEnd));
  }
  return marked;
}

}  // namespace tolvek::sheet
