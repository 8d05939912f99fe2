#include "ini/IniDocument.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <limits>

#include "ini/Cp1251.h"

namespace tolvek::ini {
namespace {

const std::array<unsigned char, 256>& LowerTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> lower{};
    for (std::size_t c = 0; c < lower.size(); ++c) lower[c] = Cp1251Lower(static_cast<unsigned char>(c));
    return lower;
  }();
  return table;
}

// Set once per process, so that a file cannot be made of keys that all share a hash.
std::uint32_t HashSeed() {
  static const std::uint32_t seed = static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 2654435761u);
  return seed;
}

// FNV-1a over the folded bytes, so that names that match without regard to case hash alike.
std::uint32_t FoldedHash(std::string_view name) {
  const auto& lower = LowerTable();
  std::uint32_t hash = 2166136261u ^ HashSeed();
  for (const char c : name) {
    hash ^= lower[static_cast<unsigned char>(c)];
    hash *= 16777619u;
  }
  return hash;
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& lower = LowerTable();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

// The line that starts at that offset of the bytes, without its line end.
std::string_view LineAt(std::string_view bytes, std::size_t start) {
  const std::string_view rest = bytes.substr(start);
  // Most lines are short: look at a few bytes before searching the rest with memchr.
  const std::size_t near = std::min<std::size_t>(rest.size(), 64);
  for (std::size_t i = 0; i < near; ++i) {
    if (rest[i] == '\n' || rest[i] == '\r') return rest.substr(0, i);
  }
  const void* lf = std::memchr(rest.data() + near, '\n', rest.size() - near);
  const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) : rest.size();
  const void* cr = std::memchr(rest.data() + near, '\r', lfAt - near);
  const std::size_t end = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - rest.data()) : lfAt;
  return rest.substr(0, end);
}

bool SpotBefore(const auto& a, const auto& b) { return a.hash != b.hash ? a.hash < b.hash : a.line < b.line; }

// Joins pieces that lie next to each other in memory, so that unchanged stretches of the file
// reach the sink as few large pieces.
class PieceJoiner {
 public:
  explicit PieceJoiner(ByteSink& sink) : sink_(sink) {}
  ~PieceJoiner() = default;
  PieceJoiner(const PieceJoiner&) = delete;
  PieceJoiner& operator=(const PieceJoiner&) = delete;

  void Add(std::string_view piece) {
    if (piece.empty()) return;
    if (pending_.data() != nullptr && pending_.data() + pending_.size() == piece.data()) {
      pending_ = std::string_view(pending_.data(), pending_.size() + piece.size());
      return;
    }
    Flush();
    pending_ = piece;
  }
  void Flush() {
    if (!pending_.empty()) sink_.Write(pending_);
    pending_ = {};
  }

 private:
  ByteSink& sink_;
  std::string_view pending_;
};

}  // namespace

IniDocument::IniDocument() : IniDocument(std::make_shared<const FileBytes>()) {}

IniDocument::IniDocument(std::shared_ptr<const FileBytes> bytes) : bytes_(std::move(bytes)) {
  const std::string_view all = bytes_->View();
  blocks_.emplace_back();
  std::size_t blockStart = 0;
  ForEachSectionLine(all, [&](std::size_t lineStart, std::string_view name) {
    blocks_.back().raw = all.substr(blockStart, lineStart - blockStart);
    Block section;
    section.name = std::string(name);
    section.isSection = true;
    blocks_.push_back(std::move(section));
    sections_.try_emplace(FoldCase(name), blocks_.size() - 1);
    blockStart = lineStart;
  });
  blocks_.back().raw = all.substr(blockStart);
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
  const auto found = sections_.find(FoldCase(section));
  if (found == sections_.end()) return std::nullopt;
  return found->second;
}

IniDocument::Block& IniDocument::SplitBlock(std::size_t index) {
  Block& block = blocks_[index];
  if (block.split) return block;
  ForEachLine(block.raw, [&](std::string_view text, LineEnd end) { block.lines.push_back({text, end, nullptr}); });
  block.raw = {};
  block.split = true;
  block.indexed = false;
  block.spots = {};
  if (!block.isSection) return block;
  for (std::size_t i = 1; i < block.lines.size(); ++i) {
    const LineMeaning meaning = MeaningOf(block.lines[i].text);
    if (meaning.kind != LineMeaning::Kind::Key) continue;
    block.keys.try_emplace(FoldCase(meaning.name), i);
    block.lastKeyLine = i;
  }
  return block;
}

const IniDocument::Block& IniDocument::ReadableBlock(std::size_t index) {
  Block& block = blocks_[index];
  if (block.split || block.indexed) return block;
  // Offsets are 32-bit: a section of 4 GB or more is read through its lines.
  if (block.raw.size() > std::numeric_limits<std::uint32_t>::max()) return SplitBlock(index);
  std::vector<KeySpot> spots;
  bool sectionLine = true;
  ForEachLine(block.raw, [&](std::string_view text, LineEnd) {
    if (sectionLine) {
      sectionLine = false;
      return;
    }
    const LineMeaning meaning = MeaningOf(text);
    if (meaning.kind != LineMeaning::Kind::Key) return;
    spots.push_back({FoldedHash(meaning.name), static_cast<std::uint32_t>(text.data() - block.raw.data())});
  });
  std::sort(spots.begin(), spots.end(), [](const KeySpot& a, const KeySpot& b) { return SpotBefore(a, b); });
  block.spots = std::move(spots);
  block.indexed = true;
  return block;
}

std::optional<std::uint32_t> IniDocument::FindKeySpot(const Block& block, std::string_view key) const {
  const std::uint32_t hash = FoldedHash(key);
  auto spot = std::lower_bound(block.spots.begin(), block.spots.end(), hash,
                               [](const KeySpot& a, std::uint32_t value) { return a.hash < value; });
  for (; spot != block.spots.end() && spot->hash == hash; ++spot) {
    if (FoldedEqual(MeaningOf(LineAt(block.raw, spot->line)).name, key)) return spot->line;
  }
  return std::nullopt;
}

bool IniDocument::HasSection(std::string_view section) { return FindSection(section).has_value(); }

std::optional<std::string_view> IniDocument::ScanForKey(const Block& block, std::string_view key) {
  const std::string_view raw = block.raw;
  std::size_t start = 0;
  bool sectionLine = true;
  while (start < raw.size()) {
    const std::string_view line = LineAt(raw, start);
    std::size_t next = start + line.size();
    if (next < raw.size()) next += raw.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    if (!sectionLine) {
      const LineMeaning meaning = MeaningOf(line);
      if (meaning.kind == LineMeaning::Kind::Key && FoldedEqual(meaning.name, key)) return meaning.value;
    }
    sectionLine = false;
    start = next;
  }
  return std::nullopt;
}

std::optional<std::string_view> IniDocument::RawValue(std::string_view section, std::string_view key) {
  const auto index = FindSection(section);
  if (!index) return std::nullopt;
  Block& block = blocks_[*index];
  if (!block.split && !block.indexed && !block.scanned) {
    block.scanned = true;
    return ScanForKey(block, key);
  }
  return ValueIn(ReadableBlock(*index), key);
}

std::optional<std::string_view> IniDocument::ValueIn(const Block& block, std::string_view key) const {
  if (!block.split) {
    const std::uint32_t hash = FoldedHash(key);
    auto spot = std::lower_bound(block.spots.begin(), block.spots.end(), hash,
                                 [](const KeySpot& a, std::uint32_t value) { return a.hash < value; });
    for (; spot != block.spots.end() && spot->hash == hash; ++spot) {
      const LineMeaning meaning = MeaningOf(LineAt(block.raw, spot->line));
      if (FoldedEqual(meaning.name, key)) return meaning.value;
    }
    return std::nullopt;
  }
  const auto found = block.keys.find(FoldCase(key));
  if (found == block.keys.end()) return std::nullopt;
  return MeaningOf(block.lines[found->second].text).value;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(blocks_.size());
  for (const Block& block : blocks_) {
    if (block.isSection && !block.erased && !block.name.empty()) names.push_back(block.name);
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) {
  std::vector<std::string> names;
  const auto index = FindSection(section);
  if (!index) return names;
  const Block& block = ReadableBlock(*index);
  if (!block.split) {
    bool sectionLine = true;
    ForEachLine(block.raw, [&](std::string_view text, LineEnd) {
      if (sectionLine) {
        sectionLine = false;
        return;
      }
      const LineMeaning meaning = MeaningOf(text);
      if (meaning.kind != LineMeaning::Kind::Key || meaning.name.empty()) return;
      const auto first = FindKeySpot(block, meaning.name);
      if (first && block.raw.data() + *first == text.data()) names.emplace_back(meaning.name);
    });
    return names;
  }
  for (std::size_t i = 1; i < block.lines.size(); ++i) {
    const LineMeaning meaning = MeaningOf(block.lines[i].text);
    if (meaning.kind != LineMeaning::Kind::Key || meaning.name.empty()) continue;
    if (block.keys.at(FoldCase(meaning.name)) == i) names.emplace_back(meaning.name);
  }
  return names;
}

std::optional<std::string> IniDocument::SectionText(std::string_view section) const {
  const auto index = FindSection(section);
  if (!index) return std::nullopt;
  const Block& block = blocks_[*index];
  if (!block.split) return std::string(block.raw);
  std::string text;
  for (const Line& line : block.lines) text.append(line.text).append(LineEndBytes(line.end));
  return text;
}

IniDocument::Line IniDocument::OwnedLine(std::string text) {
  auto owned = std::make_shared<const std::string>(std::move(text));
  return Line{*owned, LineEnd::CrLf, owned};
}

bool IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  const auto index = FindSection(section);
  if (!index) {
    AppendSection(section, key, value);
    return true;
  }
  SplitBlock(*index);
  const std::string foldedKey = FoldCase(key);
  const auto found = blocks_[*index].keys.find(foldedKey);
  if (found != blocks_[*index].keys.end()) {
    const std::size_t lineIndex = found->second;
    const LineMeaning meaning = MeaningOf(blocks_[*index].lines[lineIndex].text);
    if (meaning.value == value) return false;
    std::string text;
    text.reserve(meaning.name.size() + 1 + value.size());
    text.append(meaning.name).append(1, '=').append(value);
    if (text == blocks_[*index].lines[lineIndex].text) return false;
    Save(*index);
    Line& line = blocks_[*index].lines[lineIndex];
    const LineEnd end = line.end;
    line = OwnedLine(std::move(text));
    line.end = end;
    return true;
  }
  Save(*index);
  Block& block = blocks_[*index];
  const std::size_t at = block.lastKeyLine + 1;
  Line& before = block.lines[at - 1];
  if (before.end == LineEnd::None) before.end = LineEnd::CrLf;
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append(1, '=').append(value);
  block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(at), OwnedLine(std::move(text)));
  block.keys.emplace(foldedKey, at);
  block.lastKeyLine = at;
  return true;
}

void IniDocument::AppendSection(std::string_view section, std::string_view key, std::string_view value) {
  changes_.structural = true;
  EndLastLine();
  Block block;
  block.name = std::string(section);
  block.isSection = true;
  block.split = true;
  std::string header;
  header.reserve(section.size() + 2);
  header.append(1, '[').append(section).append(1, ']');
  block.lines.push_back(OwnedLine(std::move(header)));
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append(1, '=').append(value);
  block.lines.push_back(OwnedLine(std::move(text)));
  block.keys.emplace(FoldCase(key), 1);
  block.lastKeyLine = 1;
  blocks_.push_back(std::move(block));
  sections_.try_emplace(FoldCase(section), blocks_.size() - 1);
}

// A line appended after the last line of the file needs that line to end first.
void IniDocument::EndLastLine() {
  for (std::size_t i = blocks_.size(); i-- > 0;) {
    const Block& block = blocks_[i];
    if (block.erased || (block.split ? block.lines.empty() : block.raw.empty())) continue;
    if (!block.split) {
      const char last = block.raw.back();
      if (last == '\n' || last == '\r') return;
    } else if (block.lines.back().end != LineEnd::None) {
      return;
    }
    Save(i);
    SplitBlock(i).lines.back().end = LineEnd::CrLf;
    return;
  }
}

bool IniDocument::Erase(std::string_view section) {
  const auto index = FindSection(section);
  if (!index) return false;
  Save(*index);
  changes_.structural = true;
  Block& block = blocks_[*index];
  block.erased = true;
  block.split = true;
  block.raw = {};
  block.lines.clear();
  block.keys.clear();
  const std::string folded = FoldCase(block.name);
  sections_.erase(folded);
  for (std::size_t i = *index + 1; i < blocks_.size(); ++i) {
    const Block& later = blocks_[i];
    if (later.isSection && !later.erased && later.name.size() == folded.size() && FoldCase(later.name) == folded) {
      sections_.emplace(folded, i);
      break;
    }
  }
  return true;
}

std::optional<std::size_t> IniDocument::SectionPlace(std::string_view section) const {
  const auto index = FindSection(section);
  if (!index) return std::nullopt;
  std::size_t place = 0;
  for (std::size_t i = 0; i < *index; ++i) {
    if (blocks_[i].isSection && !blocks_[i].erased) ++place;
  }
  return place;
}

bool IniDocument::PutSection(std::string_view section, std::string_view text, std::size_t place) {
  const auto existing = FindSection(section);
  std::size_t at = blocks_.size();
  if (existing) {
    at = *existing;
    if (SectionText(section) == text) return false;
  } else {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      if (!blocks_[i].isSection || blocks_[i].erased) continue;
      if (seen++ == place) {
        at = i;
        break;
      }
    }
  }
  bool followed = false;
  for (std::size_t i = at + (existing ? 1 : 0); i < blocks_.size() && !followed; ++i) {
    followed = !blocks_[i].erased && !(blocks_[i].split ? blocks_[i].lines.empty() : blocks_[i].raw.empty());
  }
  std::string bytes(text);
  // A section followed by another must end its last line, or the next section line joins it.
  if (followed && !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes.append("\r\n");
  Block block;
  ForEachSectionLine(bytes, [&](std::size_t, std::string_view name) {
    if (block.name.empty()) block.name = std::string(name);
  });
  block.isSection = true;
  putTexts_.push_back(std::make_unique<const std::string>(std::move(bytes)));
  block.raw = *putTexts_.back();
  if (existing) {
    Save(at);
    block.savedIn = blocks_[at].savedIn;
    blocks_[at] = std::move(block);
    return true;
  }
  if (!followed) EndLastLine();
  InsertBlock(at, std::move(block));
  return true;
}

void IniDocument::InsertBlock(std::size_t at, Block block) {
  changes_.structural = true;
  if (at < blocks_.size() && changes_.active && !changes_.beforeInsertion) {
    changes_.beforeInsertion = blocks_;
    changes_.savedBeforeInsertion = changes_.saved.size();
  }
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(block));
  RebuildSectionIndex();
}

void IniDocument::BeginChanges() {
  changes_ = ChangeSet{};
  changes_.active = true;
  changes_.id = ++lastChangeSetId_;
  changes_.blockCount = blocks_.size();
}

void IniDocument::KeepChanges() { changes_ = ChangeSet{}; }

void IniDocument::RollBack() {
  if (!changes_.active) return;
  std::size_t savedCount = changes_.saved.size();
  if (changes_.beforeInsertion) {
    blocks_ = std::move(*changes_.beforeInsertion);
    savedCount = changes_.savedBeforeInsertion;
  }
  for (std::size_t i = savedCount; i-- > 0;) {
    blocks_[changes_.saved[i].first] = std::move(changes_.saved[i].second);
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(changes_.blockCount), blocks_.end());
  if (changes_.structural) RebuildSectionIndex();
  changes_ = ChangeSet{};
}

void IniDocument::Save(std::size_t index) {
  if (!changes_.active || index >= changes_.blockCount || blocks_[index].savedIn == changes_.id) return;
  changes_.saved.emplace_back(index, blocks_[index]);
  blocks_[index].savedIn = changes_.id;
}

void IniDocument::RebuildSectionIndex() {
  sections_.clear();
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (blocks_[i].isSection && !blocks_[i].erased) sections_.try_emplace(FoldCase(blocks_[i].name), i);
  }
}

void IniDocument::WriteTo(ByteSink& sink) const {
  const std::string_view all = bytes_->View();
  const char* const allEnd = all.data() + all.size();
  PieceJoiner joiner(sink);
  for (const Block& block : blocks_) {
    if (block.erased) continue;
    if (!block.split) {
      joiner.Add(block.raw);
      continue;
    }
    for (const Line& line : block.lines) {
      const std::string_view end = LineEndBytes(line.end);
      // A line of the file whose line end still follows it there goes out as one piece with it.
      const char* after = line.text.data() + line.text.size();
      const auto at = reinterpret_cast<std::uintptr_t>(line.text.data());
      const bool inFile =
          at >= reinterpret_cast<std::uintptr_t>(all.data()) && at < reinterpret_cast<std::uintptr_t>(allEnd);
      const bool endInFile = line.owned == nullptr && inFile &&
                             (end.empty() || (static_cast<std::size_t>(allEnd - after) >= end.size() &&
                                              std::memcmp(after, end.data(), end.size()) == 0));
      if (endInFile) {
        joiner.Add(std::string_view(line.text.data(), line.text.size() + end.size()));
      } else {
        joiner.Add(line.text);
        joiner.Add(end);
      }
    }
  }
  joiner.Flush();
}

}  // namespace tolvek::ini
