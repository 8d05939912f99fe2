// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/SectionEdits.h"

#include <algorithm>
#include <utility>

namespace tolvek::ini {

// Keeps the edits of one section beside its unchanged bytes. FindKey turns a name into a KeyLine,
// which LineText, Rewrite and Restore then take. Since the bytes never change, an offset in them
// stays good as a line's identity through all rewrites, and both the index and the insertion point
// can be worked out once and kept. Undoing works step by step: Restore takes what Rewrite
// returned, and RemoveLastInserted drops the newest inserted line.
SectionEdits::SectionEdits(std::string_view bytes, std::shared_ptr<const std::string> own)
    : bytes_(bytes), own_(std::move(own)) {}

bool SectionEdits::EndsWithOwnLineEnd() const {
  // Emit writes a CR LF after each inserted line, so inserted lines at the very end of the bytes
  // close the section whatever the bytes end with. Insert sets insertAt_ before it adds a line, so
  // it has a value here.
  if (!inserted_.empty() && *insertAt_ == bytes_.size()) return true;
  return !bytes_.empty() && (bytes_.back() == '\n' || bytes_.back() == '\r');
}

// The offset of the first key line of that name in the bytes, by walking them up to it; notes a
// walk that went far, after which the next lookup indexes the section.
std::optional<std::size_t> SectionEdits::ScanForKey(std::string_view key) {
  bool sectionLine = true;
  std::size_t walked = 0;
  std::size_t at = 0;
  while (at < bytes_.size()) {
    const std::size_t length = LineLength(bytes_.substr(at));
    if (!sectionLine) {
      const LineMeaning meaning = MeaningOf(bytes_.substr(at, length));
      if (meaning.kind == LineMeaning::Kind::Key && FoldedEqual(meaning.name, key)) return at;
    }
    sectionLine = false;
    const std::size_t lineStart = at;
    at += length;
    at += LineEndLength(bytes_.substr(at));
    walkCost_ += at - lineStart + kLineWalkCost;
    // The walk still runs on to its key; the flag only turns the next lookup to the index. The
    // cost adds up over lookups: in 640 bytes of 16-byte lines each line passed costs 80, so the
    // eighth sets the flag.
    if (++walked == kShortWalk || walkCost_ >= bytes_.size()) walkedFar_ = true;
  }
  return std::nullopt;
}

void SectionEdits::Index() {
  bool sectionLine = true;
  const char* const begin = bytes_.data();
  ini::ForEachLine(bytes_, [&](std::string_view text, LineEnd) {
    if (sectionLine) {
      sectionLine = false;
      return;
    }
    const LineMeaning meaning = MeaningOf(text);
    if (meaning.kind != LineMeaning::Kind::Key) return;
    spots_.push_back({static_cast<std::uint64_t>(text.data() - begin), FoldedHash(meaning.name)});
  });
  // Offset breaks ties so that the first of several lines with one name is met first, as in
  // ScanForKey.
  std::sort(spots_.begin(), spots_.end(),
            [](const KeySpot& a, const KeySpot& b) { return a.hash != b.hash ? a.hash < b.hash : a.line < b.line; });
  indexed_ = true;
}

std::optional<SectionEdits::KeyLine> SectionEdits::FindKey(std::string_view key) {
  std::optional<std::size_t> inBytes;
  if (!indexed_ && !walkedFar_) {
    inBytes = ScanForKey(key);
  } else {
    if (!indexed_) Index();
    const std::uint32_t hash = FoldedHash(key);
    auto spot = std::lower_bound(spots_.begin(), spots_.end(), hash,
                                 [](const KeySpot& a, std::uint32_t value) { return a.hash < value; });
    // Different names can share a hash, so each candidate's name is compared in the bytes.
    for (; spot != spots_.end() && spot->hash == hash; ++spot) {
      const auto at = static_cast<std::size_t>(spot->line);
      if (FoldedEqual(MeaningOfFirstLine(bytes_.substr(at)).name, key)) {
        inBytes = at;
        break;
      }
    }
  }
  // The name compared is the one in the bytes, so a rewritten line is still found under the name
  // it was read with.
  if (inBytes) return KeyLine{false, *inBytes};
  if (insertedKeys_.empty()) return std::nullopt;
  const auto found = insertedKeys_.find(FoldCase(key));
  if (found == insertedKeys_.end()) return std::nullopt;
  return KeyLine{true, found->second};
}

std::string_view SectionEdits::LineText(const KeyLine& line) const {
  // The view is into the stored text: rewriting the line, or adding another inserted line, can
  // leave it dangling.
  if (line.inserted) return inserted_[line.at];
  const auto rewritten = rewritten_.find(line.at);
  if (rewritten != rewritten_.end()) return rewritten->second;
  return bytes_.substr(line.at, LineLength(bytes_.substr(line.at)));
}

std::optional<std::string> SectionEdits::Rewrite(const KeyLine& line, std::string text) {
  if (line.inserted) return std::exchange(inserted_[line.at], std::move(text));
  std::optional<std::string> previous;
  auto [place, added] = rewritten_.try_emplace(line.at);
  if (!added) previous = std::move(place->second);
  place->second = std::move(text);
  return previous;
}

void SectionEdits::Restore(const KeyLine& line, std::optional<std::string> previous) {
  if (line.inserted) {
    inserted_[line.at] = std::move(*previous);
  } else if (previous) {
    rewritten_[line.at] = std::move(*previous);
  } else {
    // With the entry gone the bytes' own text shows again; an empty string kept here would instead
    // stand as an empty line.
    rewritten_.erase(line.at);
  }
}

// Just after the line end of the bytes' last key line, or of the section line when there is none.
std::size_t SectionEdits::InsertAt() {
  if (insertAt_) return *insertAt_;
  std::size_t after = 0;
  bool sectionLine = true;
  const char* const begin = bytes_.data();
  ini::ForEachLine(bytes_, [&](std::string_view text, LineEnd end) {
    const bool key = !sectionLine && MeaningOf(text).kind == LineMeaning::Kind::Key;
    // Blank lines and comments after the last key do not move the point: "[a]\nx=1\n\n" gives 4 +
    // 3 + 1 = 8, before the blank line.
    if (sectionLine || key) {
      after = static_cast<std::size_t>(text.data() - begin) + text.size() + LineEndBytes(end).size();
    }
    sectionLine = false;
  });
  insertAt_ = after;
  return after;
}

void SectionEdits::Insert(std::string_view key, std::string text) {
  InsertAt();
  insertedKeys_.emplace(FoldCase(key), inserted_.size());
  inserted_.push_back(std::move(text));
}

void SectionEdits::RemoveLastInserted() {
  const std::string_view text = inserted_.back();
  // The key must go before pop_back, because text views the string that pop_back destroys.
  insertedKeys_.erase(FoldCase(MeaningOf(text).name));
  inserted_.pop_back();
}

}  // namespace tolvek::ini
