#include "ini/IniDocument.h"

#include <cstring>

namespace tolvek::ini {
namespace {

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
    section.folded = FoldCase(name);
    section.isSection = true;
    blocks_.push_back(std::move(section));
    sections_.try_emplace(blocks_.back().folded, blocks_.size() - 1);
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
  if (!block.isSection) return block;
  for (std::size_t i = 1; i < block.lines.size(); ++i) {
    const LineMeaning meaning = MeaningOf(block.lines[i].text);
    if (meaning.kind != LineMeaning::Kind::Key) continue;
    block.keys.try_emplace(FoldCase(meaning.name), i);
    block.lastKeyLine = i;
  }
  return block;
}

bool IniDocument::HasSection(std::string_view section) { return FindSection(section).has_value(); }

std::optional<std::string_view> IniDocument::RawValue(std::string_view section, std::string_view key) {
  const auto index = FindSection(section);
  if (!index) return std::nullopt;
  const Block& block = SplitBlock(*index);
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
  const Block& block = SplitBlock(*index);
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
  block.folded = FoldCase(section);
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
  sections_.try_emplace(blocks_.back().folded, blocks_.size() - 1);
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
  sections_.erase(block.folded);
  for (std::size_t i = *index + 1; i < blocks_.size(); ++i) {
    if (blocks_[i].isSection && !blocks_[i].erased && blocks_[i].folded == block.folded) {
      sections_.emplace(block.folded, i);
      break;
    }
  }
  return true;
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
  for (auto saved = changes_.saved.rbegin(); saved != changes_.saved.rend(); ++saved) {
    blocks_[saved->first] = std::move(saved->second);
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
    if (blocks_[i].isSection && !blocks_[i].erased) sections_.try_emplace(blocks_[i].folded, i);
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
      const bool endInFile = line.owned == nullptr &&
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
