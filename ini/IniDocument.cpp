// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include "ini/FoldedNames.h"
#include "ini/InParts.h"
#include "ini/IniText.h"
#include "ini/SectionLines.h"

namespace tolvek::ini {
namespace {

// Block numbers are 32 bits wide, so the section lines indexed are capped; the text of those past
// the cap belongs to the last block indexed.
constexpr std::uint32_t kMostBlocks = std::numeric_limits<std::uint32_t>::max() - 2;

// Joins pieces that lie next to each other in memory, so that unchanged stretches of the file
// reach the sink as few large pieces.
class PieceJoiner {
 public:
  explicit PieceJoiner(ByteSink& sink) : sink_(sink) {}
  ~PieceJoiner() = default;
  PieceJoiner(const PieceJoiner&) = delete;
  PieceJoiner& operator=(const PieceJoiner&) = delete;

  // A piece is held back until one comes that does not start where it ends, so its memory must
  // stay valid until then. Pieces at offsets 0 to 99 and 100 to 149 reach the sink as one of 150
  // bytes.
  void Add(std::string_view piece) {
    if (piece.empty()) return;
    if (pending_.data() != nullptr && pending_.data() + pending_.size() == piece.data()) {
      pending_ = std::string_view(pending_.data(), pending_.size() + piece.size());
      return;
    }
    Flush();
    pending_ = piece;
  }
  // The destructor writes nothing, so this must be called once more after the last Add, or the
  // final stretch is lost.
  void Flush() {
    if (!pending_.empty()) sink_.Write(pending_);
    pending_ = {};
  }

 private:
  ByteSink& sink_;
  std::string_view pending_;
};

// A plain count, which the compiler makes a vector loop: searching each "[" with memchr cost a
// call per section in a file of tiny sections.
std::size_t CountOf(std::string_view bytes, char c) {
  if (bytes.empty()) return 0;  // the bytes of an empty file may be no pointer at all
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), c));
}

// Sections of a sparse file lie this many bytes apart or more, on average.
constexpr std::size_t kSparseBytesPerSection = 64;

// Whether the file holds many section lines for its size, going by its first megabyte: a "[" in
// every 64 bytes or more. Such a file is best indexed in one pass with room made at once for as
// many sections as it has "[" bytes, which spares the copies of a growing vector and table; any
// other from the section lines found first, in parts on a few threads.
bool DenseWithSections(std::string_view all) {
  constexpr std::size_t kSample = std::size_t{1} << 20;
  const std::string_view sample = all.substr(0, kSample);
  // With a full sample of 1048576 bytes the limit is 16384 brackets. An empty file compares 0 with
  // 0 and so counts as dense, which sends it through the one pass with nothing to find.
  return CountOf(sample, '[') * kSparseBytesPerSection >= sample.size();
}

}  // namespace

template <class StartAt, class NameAt>
void IniDocument::IndexSectionLines(std::size_t count, StartAt startAt, NameAt nameAt) {
  count = std::min<std::size_t>(count, kMostBlocks - 1);
  starts_->Reset(bytes_->size, count);
  // Where sections lie a cache line or more apart, each name read is a miss of the cache: the
  // section lines a few on are fetched while one is read.
  constexpr std::size_t kFetchAhead = 8;
  const char* const all = bytes_->View().data();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) __builtin_prefetch(all + startAt(i + kFetchAhead));
    starts_->Append(startAt(i));
    const auto block = static_cast<std::uint32_t>(starts_->Size());
    emptyName_ = emptyName_ || nameAt(i, block).empty();
  }
}

// Goes through the usual constructor with empty bytes, so that bytes_ and the index are set up as
// for a file and the other methods need no case for a missing one.
IniDocument::IniDocument() : IniDocument(std::make_shared<const FileBytes>()) {}

IniDocument::IniDocument(std::shared_ptr<const FileBytes> bytes) : bytes_(std::move(bytes)) {
  const std::string_view all = bytes_->View();
  if (!DenseWithSections(all)) {
    const std::vector<FoundSectionLine> lines = FindSectionLines(all);
    IndexSectionLines(
        lines.size(), [&](std::size_t i) { return lines[i].start; },
        [&](std::size_t i, std::uint32_t) { return lines[i].name; });
    index_ = std::make_shared<SectionIndex>(bytes_, starts_);
    return;
  }
  // Every section line holds a "[": the "["s of each part are counted first, on a few threads, so
  // that each part writes its offsets into room of its own at once, and the runs are then moved
  // together. Pages of offsets made room for but never written cost no memory.
  constexpr std::size_t kSmallestPart = std::size_t{4} << 20;
  std::vector<std::size_t> brackets(PartCount(all.size(), kSmallestPart));
  InParts(all.size(), kSmallestPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    brackets[part] = CountOf(all.substr(begin, end - begin), '[');
  });
  std::size_t room = 0;
  std::vector<std::pair<std::size_t, std::size_t>> runs(brackets.size());
  for (std::size_t part = 0; part < brackets.size(); ++part) {
    runs[part] = {room, 0};
    room += brackets[part];
  }
  starts_->Reset(all.size(), room);
  std::vector<char> emptyNames(brackets.size(), 0);
  InParts(all.size(), kSmallestPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    // Counted here, not in the runs beside the other parts' (one cache line for all of them).
    SectionStarts& starts = *starts_;
    std::size_t next = runs[part].first;
    bool emptyName = false;
    ForEachSectionLineIn(all, begin, end, [&](std::size_t lineStart, std::string_view name) {
      starts.Put(next++, lineStart);
      emptyName = emptyName || name.empty();
    });
    runs[part].second = next - runs[part].first;
    emptyNames[part] = emptyName ? 1 : 0;
  });
  // More than any memory holds: the rest is one section.
  std::size_t kept = 0;
  for (auto& run : runs) {
    run.second = std::min(run.second, kMostBlocks - 2 - kept);
    kept += run.second;
  }
  starts_->Gather(runs);
  emptyName_ = std::find(emptyNames.begin(), emptyNames.end(), 1) != emptyNames.end();
  index_ = std::make_shared<SectionIndex>(bytes_, starts_);
}

IniDocument::IniDocument(std::shared_ptr<const FileBytes> bytes, const std::vector<std::uint64_t>& sectionLines)
    : bytes_(std::move(bytes)) {
  IndexSectionLines(
      sectionLines.size(), [&](std::size_t i) { return sectionLines[i]; },
      [&](std::size_t, std::uint32_t block) { return NameOf(block); });
  index_ = std::make_shared<SectionIndex>(bytes_, starts_);
}

IniDocument::IniDocument(IniDocument&&) noexcept = default;
IniDocument& IniDocument::operator=(IniDocument&&) noexcept = default;
IniDocument::~IniDocument() = default;

// The block as read, whatever edits_ holds for it; valid for the file's own blocks, not for made
// ones. With section lines at 10 and 50 in 80 bytes, block 0 is bytes 0 to 9, block 1 is 10 to 49
// and block 2 is 50 to 79.
std::string_view IniDocument::FileBlock(std::uint32_t block) const {
  const std::string_view all = bytes_->View();
  const std::size_t sections = starts_->Size();
  const std::size_t begin = block == 0 ? 0 : static_cast<std::size_t>(starts_->At(block - 1));
  const std::size_t end = block < sections ? static_cast<std::size_t>(starts_->At(block)) : all.size();
  return all.substr(begin, end - begin);
}

std::string_view IniDocument::NameOf(std::uint32_t block) const {
  std::string_view bytes;
  if (block >= FileBlockCount()) {
    bytes = edits_.at(block).Bytes();
  } else {
    // A section put back in place of the file's holds its name in its own bytes.
    const auto found = edits_.empty() ? edits_.end() : edits_.find(block);
    if (found != edits_.end() && found->second.OwnsBytes()) {
      bytes = found->second.Bytes();
    } else {
      bytes = bytes_->View().substr(static_cast<std::size_t>(starts_->At(block - 1)));
    }
  }
  return SectionNameOfFirstLine(bytes);
}

// Visits the blocks in document order until f returns false, erased ones included, so callers must
// screen those. The last turn, at FileBlockCount(), has no file block and serves the sections made
// at the end. With file blocks 0 to 2, made block 3 before 2 and made block 4 at the end, the
// order is 0, 1, 3, 2, 4.
template <class F>
void IniDocument::ForEachBlock(F&& f) const {
  if (!f(std::uint32_t{0})) return;
  auto added = addedBefore_.begin();
  for (std::uint32_t block = 1; block <= FileBlockCount(); ++block) {
    if (added != addedBefore_.end() && added->first == block) {
      for (const std::uint32_t made : added->second) {
        if (!f(made)) return;
      }
      ++added;
    }
    if (block < FileBlockCount() && !f(block)) return;
  }
}

// The exact reverse of ForEachBlock: a file block comes before the sections made ahead of it, and
// those are taken from last to first. Block 0 closes the walk, so what f returns for it does not
// matter.
template <class F>
void IniDocument::ForEachBlockBackwards(F&& f) const {
  auto added = addedBefore_.rbegin();
  for (std::uint32_t block = FileBlockCount(); block > 0; --block) {
    if (block < FileBlockCount() && !f(block)) return;
    if (added != addedBefore_.rend() && added->first == block) {
      for (auto made = added->second.rbegin(); made != added->second.rend(); ++made) {
        if (!f(*made)) return;
      }
      ++added;
    }
  }
  f(std::uint32_t{0});
}

bool IniDocument::EmptyBlock(std::uint32_t block) const {
  const auto found = edits_.find(block);
  return found == edits_.end() ? FileBlock(block).empty() : found->second.Empty();
}

std::optional<std::uint32_t> IniDocument::ScanForSection(std::string_view section) const {
  if (scanMemo_ && FoldedEqual(scanMemo_->name, section)) return scanMemo_->block;
  std::optional<std::uint32_t> found;
  std::size_t walked = 0;
  constexpr std::size_t kSmallestPart = std::size_t{1} << 16;
  if (addedCount_ == 0 && PartCount(FileBlockCount(), kSmallestPart) > 1) {
    // The file's blocks alone, in order: walked in parts on a few threads at once, the first part
    // that holds the name giving its first block of it.
    std::vector<std::optional<std::uint32_t>> firstIn(PartCount(FileBlockCount(), kSmallestPart));
    const std::string_view all = bytes_->View();
    InParts(FileBlockCount(), kSmallestPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
      for (auto block = static_cast<std::uint32_t>(std::max<std::size_t>(begin, 1)); block < end; ++block) {
        if (!edits_.empty()) {
          if (!IsSection(block) || !FoldedEqual(NameOf(block), section)) continue;
        } else {
          // A section as read: its name straight from its line, compared byte by byte before the
          // folding of case, which most names never need (another length, another digit).
          const auto start = static_cast<std::size_t>(starts_->At(block - 1));
          const std::string_view name = SectionNameOfFirstLine(all.substr(start));
          if (name.size() != section.size()) continue;
          std::size_t same = 0;
          while (same < name.size() && name[same] == section[same]) ++same;
          if (same < name.size() && !FoldedEqual(name, section)) continue;
        }
        firstIn[part] = block;
        return;
      }
    });
    for (const auto& first : firstIn) {
      if (first) {
        found = first;
        break;
      }
    }
    walked = found ? *found + 1 : FileBlockCount();
  } else {
    ForEachBlock([&](std::uint32_t block) {
      ++walked;
      if (!IsSection(block) || !FoldedEqual(NameOf(block), section)) return true;
      found = block;
      return false;
    });
  }
  scannedBlocks_ += walked;
  scanMemo_ = ScanMemo{std::string(section), found};
  return found;
}

std::optional<std::uint32_t> IniDocument::FindSection(std::string_view section) const {
  if (!changedNames_.empty()) {
    const auto changed = changedNames_.find(section);
    if (changed != changedNames_.end()) return changed->second;
  }
  // A few lookups walk the blocks (a lone write asks for its section a few times, one walk and
  // the memo of it); once the walks have cost a walk of every block, the index is made.
  if (!index_->Made() && scannedBlocks_ < BlockCount()) return ScanForSection(section);
  // Lookups in file order (the checks of every thing, the listed things' IDs) ask for the section
  // listed or found last or for the one after it: these are compared first, without the table. A
  // name not changed since the file was read has its first section where the index has it.
  for (const std::uint32_t block : {nextExpected_, nextExpected_ - 1}) {
    if (block == 0 || block >= FileBlockCount() || !index_->Made() || index_->Repeats(block - 1)) continue;
    if (!IsSection(block) || !FoldedEqual(NameOf(block), section)) continue;
    nextExpected_ = block + 1;
    return block;
  }
  const auto line = index_->FirstOf(section);
  if (!line) return std::nullopt;
  const auto block = static_cast<std::uint32_t>(*line + 1);
  nextExpected_ = block + 1;
  return block;
}

void IniDocument::NameNowFinds(std::string_view name, std::optional<std::uint32_t> block) {
  scanMemo_.reset();
  const auto changed = changedNames_.find(name);
  if (changing_) {
    NameChange undo{std::string(name), std::nullopt};
    if (changed != changedNames_.end()) undo.previous.emplace(changed->second);
    nameUndo_.push_back(std::move(undo));
  }
  if (changed != changedNames_.end()) {
    changed->second = block;
  } else {
    changedNames_.emplace(std::string(name), block);
  }
}

bool IniDocument::Erased(std::uint32_t block) const {
  // A lookup in an empty map still divides by its bucket count: asked for every block of a walk.
  if (edits_.empty()) return false;
  const auto found = edits_.find(block);
  return found != edits_.end() && found->second.erased;
}

bool IniDocument::HasSection(std::string_view section) { return FindSection(section).has_value(); }

// Gives the block its entry in edits_ at the first write to it. The Made record comes before the
// records of the edits themselves, so RollBack undoes those first and then drops the entry, after
// which the block is the file's own text again.
SectionEdits& IniDocument::EditsFor(std::uint32_t block) {
  const auto found = edits_.find(block);
  if (found != edits_.end()) return found->second;
  if (readCache_ && readCache_->first == block) {
    // The reader's index of the block's keys serves the writes as well.
    auto& made = edits_.emplace(block, std::move(readCache_->second)).first->second;
    // The cached index has been moved away. Were it kept, ReaderFor would hand out the emptied one
    // for this block after a RollBack had erased the entry from edits_.
    readCache_.reset();
    Record({Undo::Kind::Made, block, {}, {}, nullptr});
    return made;
  }
  auto& made = edits_.emplace(block, SectionEdits(FileBlock(block))).first->second;
  Record({Undo::Kind::Made, block, {}, {}, nullptr});
  return made;
}

// Returns null for a first lookup in a block, so that the caller walks the lines, and builds an
// index at the second lookup in a row. Blocks 5, 7, 5 build nothing; 5, 5 builds one. Blocks in
// edits_ have their index already. One index is cached at a time, so a pointer to it ends when
// another block's is built.
SectionEdits* IniDocument::ReaderFor(std::uint32_t block) {
  const auto found = edits_.find(block);
  if (found != edits_.end()) return &found->second;
  if (readCache_ && readCache_->first == block) return &readCache_->second;
  if (lastRead_ != block) {
    lastRead_ = block;
    return nullptr;
  }
  readCache_ = std::make_unique<std::pair<std::uint32_t, SectionEdits>>(block, SectionEdits(FileBlock(block)));
  return &readCache_->second;
}

namespace {

// The raw value of the first key of that name among a section's lines, from a walk up to it.
std::optional<std::string_view> WalkedValue(std::string_view sectionBytes, std::string_view key) {
  std::optional<std::string_view> value;
  ForEachKeyLineUntil(sectionBytes, [&](std::string_view name, std::string_view found) {
    if (!FoldedEqual(name, key)) return true;
    value = found;
    return false;
  });
  return value;
}

}  // namespace

std::optional<std::string_view> IniDocument::ValueIn(std::uint32_t block, std::string_view key) {
  SectionEdits* reader = ReaderFor(block);
  // A first lookup in this section walks its lines up to the key, indexing nothing: reading one
  // key of every thing (as fresh IDs do) costs no more than the lines up to it.
  if (reader == nullptr) return WalkedValue(FileBlock(block), key);
  const auto line = reader->FindKey(key);
  if (!line) return std::nullopt;
  return MeaningOf(reader->LineText(*line)).value;
}

std::optional<std::string_view> IniDocument::RawValue(std::string_view section, std::string_view key) {
  const auto block = FindSection(section);
  if (!block) return std::nullopt;
  return ValueIn(*block, key);
}

// Calls f(line) for each line of the block as it stands, section line first, until f returns false.
template <class F>
void IniDocument::WalkLines(std::uint32_t block, F&& f) const {
  const auto found = edits_.find(block);
  if (found == edits_.end()) {
    ForEachLineUntil(FileBlock(block), f);
    return;
  }
  // ForEachLine gets no answer from its callback here, so once f has returned false the remaining
  // lines are still walked but no longer passed to f.
  bool going = true;
  found->second.ForEachLine([&](std::string_view text) {
    if (going) going = f(text);
  });
}

void IniDocument::RawValues(std::string_view section, const KeySet& keys, std::optional<std::string_view>* values) {
  std::fill(values, values + keys.Size(), std::nullopt);
  const auto block = FindSection(section);
  if (!block || keys.Size() == 0) return;
  std::size_t missing = keys.Size();
  bool sectionLine = true;
  WalkLines(*block, [&](std::string_view text) {
    if (std::exchange(sectionLine, false)) return true;
    const LineMeaning meaning = MeaningOf(text);
    if (meaning.kind != LineMeaning::Kind::Key) return true;
    keys.ForEachWithHash(FoldedHash(meaning.name), [&](std::size_t i) {
      if (values[i] || !FoldedEqual(meaning.name, keys.At(i))) return;
      values[i] = meaning.value;
      --missing;
    });
    return missing > 0;
  });
}

void IniDocument::ValueOfEachListed(const SectionNameList& names, std::size_t count, std::string_view key,
                                    const std::function<void(std::size_t, std::string_view)>& visit) {
  const bool ours = names.Lists(*index_);
  // A section as read is walked for the key without the bookkeeping of lookups one by one.
  const bool asRead = ours && edits_.empty() && changedNames_.empty();
  for (std::size_t line = 0; line < count; ++line) {
    const auto block = static_cast<std::uint32_t>(line + 1);
    std::optional<std::string_view> raw;
    if (asRead && !index_->Repeats(line)) {
      raw = WalkedValue(FileBlock(block), key);
    } else if (ours && !index_->Repeats(line) && IsSection(block) &&
               (changedNames_.empty() || !changedNames_.contains(names.At(line)))) {
      raw = ValueIn(block, key);
    } else {
      raw = RawValue(names.At(line), key);
    }
    if (raw) visit(line, Unquote(*raw));
  }
}

void IniDocument::ForEachKeyLine(std::string_view section,
                                 const std::function<bool(std::string_view, std::string_view)>& visit) {
  const auto block = FindSection(section);
  if (!block) return;
  bool sectionLine = true;
  WalkLines(*block, [&](std::string_view text) {
    if (std::exchange(sectionLine, false)) return true;
    const LineMeaning meaning = MeaningOf(text);
    // Lines that are no key count as true and keep the walk going. A key written twice is passed
    // to visit twice, unlike in KeyNames.
    return meaning.kind != LineMeaning::Kind::Key || visit(meaning.name, meaning.value);
  });
}

void IniDocument::ForEachSectionName(const std::function<void(std::string_view)>& visit) const {
  // The section lines of a large file lie far apart and out of the cache: the ones a few blocks
  // on are fetched while this one is read.
  constexpr std::uint32_t kFetchAhead = 8;
  const char* const all = bytes_->View().data();
  ForEachBlock([&](std::uint32_t block) {
    if (block + kFetchAhead < FileBlockCount()) __builtin_prefetch(all + starts_->At(block + kFetchAhead - 1));
    if (!IsSection(block)) return true;
    const std::string_view name = NameOf(block);
    if (block < FileBlockCount()) nextExpected_ = block;
    if (!name.empty()) visit(name);
    return true;
  });
}

std::optional<SectionNameList> IniDocument::SharedSectionNames() const {
  if (emptyName_ || addedCount_ > 0 || !edits_.empty()) return std::nullopt;
  return SectionNameList(bytes_, starts_, index_);
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  // Block 0 has no name. This is an upper bound, since erased and nameless sections are left out.
  names.reserve(BlockCount() - 1);
  ForEachSectionName([&](std::string_view name) { names.emplace_back(name); });
  return names;
}

// Gives each key once, in the order and spelling of its first appearance: lines Name, Desc, NAME
// yield Name and Desc. Names are compared only within a run of equal hashes, which spares
// comparing each with all the others.
std::vector<std::string> IniDocument::KeyNames(std::string_view section) {
  const auto block = FindSection(section);
  if (!block) return {};
  struct Key {
    std::uint32_t hash;
    std::uint32_t order;
    std::string_view name;
  };
  std::vector<Key> keys;
  bool sectionLine = true;
  WalkLines(*block, [&](std::string_view text) {
    if (std::exchange(sectionLine, false)) return true;
    const LineMeaning meaning = MeaningOf(text);
    if (meaning.kind == LineMeaning::Kind::Key && !meaning.name.empty()) {
      keys.push_back({FoldedHash(meaning.name), static_cast<std::uint32_t>(keys.size()), meaning.name});
    }
    return true;
  });
  std::vector<Key> byHash = keys;
  std::sort(byHash.begin(), byHash.end(),
            [](const Key& a, const Key& b) { return a.hash != b.hash ? a.hash < b.hash : a.order < b.order; });
  std::vector<bool> first(keys.size(), true);
  for (std::size_t i = 0; i < byHash.size(); ++i) {
    // Goes back from i - 1 through the entries of the same hash. Ties are sorted by order, so
    // those entries come earlier in the section, and the later of two matching names is the one
    // dropped.
    for (std::size_t j = i; j-- > 0 && byHash[j].hash == byHash[i].hash;) {
      if (first[byHash[j].order] && FoldedEqual(byHash[j].name, byHash[i].name)) {
        first[byHash[i].order] = false;
        break;
      }
    }
  }
  std::vector<std::string> names;
  for (const Key& key : keys) {
    if (first[key.order]) names.emplace_back(key.name);
  }
  return names;
}

// Hands out the block as it now stands: the file's bytes in one piece when it has no edits,
// nothing when it is erased, and otherwise the pieces of its edits.
template <class Add>
void IniDocument::EmitBlock(std::uint32_t block, Add&& add) const {
  const auto found = edits_.find(block);
  if (found == edits_.end()) {
    add(FileBlock(block));
  } else if (!found->second.erased) {
    found->second.Emit(add);
  }
}

std::optional<SectionBytes> IniDocument::SharedSectionText(std::string_view section) const {
  const auto block = FindSection(section);
  if (!block) return std::nullopt;
  // A section without edits is given as a view along with the shared bytes, so nothing is copied.
  // An edited or made one may lie in several pieces and is put together into a string of its own.
  if (*block < FileBlockCount() && edits_.find(*block) == edits_.end()) return SectionBytes(bytes_, FileBlock(*block));
  std::string text;
  EmitBlock(*block, [&](std::string_view piece) { text.append(piece); });
  return SectionBytes(std::move(text));
}

std::optional<std::string> IniDocument::SectionText(std::string_view section) const {
  const auto block = FindSection(section);
  if (!block) return std::nullopt;
  std::string text;
  EmitBlock(*block, [&](std::string_view piece) { text.append(piece); });
  return text;
}

// Outside BeginChanges nothing is recorded, and a change then cannot be rolled back. Erase and Add
// alter which block a name leads to, so they mark the section table for rebuilding.
void IniDocument::Record(Undo undo) {
  if (!changing_) return;
  if (undo.kind == Undo::Kind::Erase || undo.kind == Undo::Kind::Add) structural_ = true;
  undo_.push_back(std::move(undo));
}

// Returns whether the document changed. A missing section is appended with the key; otherwise the
// key's first line is rewritten or a new line inserted.
bool IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  const auto block = FindSection(section);
  if (!block) {
    AppendSection(section, key, value);
    return true;
  }
  SectionEdits* reader = ReaderFor(*block);
  // On a first touch the index is built in edits_ straight away, not in the read cache. The entry
  // stays there even if the value proves to be the same.
  if (reader == nullptr) reader = &EditsFor(*block);
  const auto line = reader->FindKey(key);
  std::string text;
  if (line) {
    const std::string_view old = reader->LineText(*line);
    const LineMeaning meaning = MeaningOf(old);
    if (meaning.value == value) return false;
    text.reserve(meaning.name.size() + 1 + value.size());
    // The line keeps its own spelling of the key: writing NAME with the value new over Name=old
    // gives Name=new.
    text.append(meaning.name).append(1, '=').append(value);
    // The line may already read exactly like this although the value parsed from it differs from
    // the one given.
    if (text == old) return false;
  } else {
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append(1, '=').append(value);
  }
  // This comes after the new text is built, because old and the name are views obtained through
  // the reader, which EditsFor may move out of the cache. The line found stays good, as the same
  // index is either already in edits_ or moved there.
  SectionEdits& edits = EditsFor(*block);
  if (line) {
    std::optional<std::string> previous = edits.Rewrite(*line, std::move(text));
    Record({Undo::Kind::Line, *block, *line, std::move(previous), nullptr});
  } else {
    edits.Insert(key, std::move(text));
    // No line needs to be noted: changes are undone in reverse, so when this record's turn comes
    // its line is the last one inserted.
    Record({Undo::Kind::Insert, *block, {}, {}, nullptr});
  }
  return true;
}

std::uint32_t IniDocument::AddBlock(std::shared_ptr<const std::string> bytes, std::uint32_t before, std::size_t at) {
  const std::string_view name = SectionNameOfFirstLine(*bytes);
  const bool named = FindSection(name).has_value();
  const std::uint32_t block = BlockCount();
  const std::string_view view = *bytes;
  edits_.emplace(block, SectionEdits(view, std::move(bytes)));
  ++addedCount_;
  std::vector<std::uint32_t>& list = addedBefore_[before];
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), block);
  Record({Undo::Kind::Add, block, {false, before}, {}, nullptr});
  // A section of a name held already goes after the one held, unless InsertSection says otherwise.
  if (named) {
    scanMemo_.reset();
  } else {
    NameNowFinds(name, block);
  }
  return block;
}

void IniDocument::AppendSection(std::string_view section, std::string_view key, std::string_view value) {
  EndLastLine();
  auto own = std::make_shared<std::string>();
  // The four extra bytes are "[", "]", CR and LF; a name of 4 letters makes a line of 8 bytes.
  own->reserve(section.size() + 4);
  own->append(1, '[').append(section).append("]\r\n");
  const auto end = addedBefore_.find(FileBlockCount());
  const std::uint32_t block =
      AddBlock(std::move(own), FileBlockCount(), end == addedBefore_.end() ? 0 : end->second.size());
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append(1, '=').append(value);
  // Needs no record of its own: undoing the Add removes the whole block, and this line with it.
  edits_.at(block).Insert(key, std::move(text));
}

// A line appended after the last line of the file needs that line to end first.
void IniDocument::EndLastLine() {
  // Walks back over blocks that write nothing, empty or erased, to the last one with text, since
  // that is what the new text would be joined to. In a document without text none is found and
  // nothing is done.
  std::optional<std::uint32_t> unended;
  ForEachBlockBackwards([&](std::uint32_t block) {
    const auto found = edits_.find(block);
    if (found == edits_.end()) {
      const std::string_view bytes = FileBlock(block);
      if (bytes.empty()) return true;
      if (bytes.back() != '\n' && bytes.back() != '\r') unended = block;
    } else {
      if (found->second.erased || found->second.Empty()) return true;
      if (!found->second.EndsWithLineEnd()) unended = block;
    }
    return false;
  });
  if (!unended) return;
  EditsFor(*unended).endAdded = true;
  Record({Undo::Kind::EndAdded, *unended, {}, {}, nullptr});
}

bool IniDocument::Erase(std::string_view section) {
  const auto block = FindSection(section);
  if (!block) return false;
  const std::string name(NameOf(*block));
  EditsFor(*block).erased = true;
  Record({Undo::Kind::Erase, *block, {}, {}, nullptr});
  // Lookups of the name find the next section of it now, if any.
  std::optional<std::uint32_t> next;
  bool after = false;
  ForEachBlock([&](std::uint32_t later) {
    if (!after) {
      after = later == *block;
      return true;
    }
    if (!IsSection(later) || !FoldedEqual(NameOf(later), name)) return true;
    next = later;
    return false;
  });
  NameNowFinds(name, next);
  return true;
}

// Counts the sections ahead of this one, so the first is at 0. Each call walks the blocks from the
// start; SectionPlaces answers many names in one walk.
std::optional<std::size_t> IniDocument::SectionPlace(std::string_view section) const {
  const auto block = FindSection(section);
  if (!block) return std::nullopt;
  std::size_t place = 0;
  ForEachBlock([&](std::uint32_t other) {
    if (other == *block) return false;
    if (IsSection(other)) ++place;
    return true;
  });
  return place;
}

std::vector<std::optional<std::size_t>> IniDocument::SectionPlaces(
    const std::vector<std::string_view>& sections) const {
  std::vector<std::optional<std::size_t>> places(sections.size());
  std::unordered_map<std::uint32_t, std::vector<std::size_t>> asked;  // block -> the indexes asking for it
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (const auto block = FindSection(sections[i])) asked[*block].push_back(i);
  }
  // Counts distinct blocks, not names, so two names for one section are settled together and the
  // walk can stop early. For sections A, B, C, asking for C, X, a gives 2, none, 0.
  std::size_t left = asked.size();
  std::size_t place = 0;
  ForEachBlock([&](std::uint32_t block) {
    if (left == 0) return false;
    if (const auto found = asked.find(block); found != asked.end()) {
      for (const std::size_t i : found->second) places[i] = place;
      --left;
    }
    if (IsSection(block)) ++place;
    return true;
  });
  return places;
}

bool IniDocument::PutSection(std::string_view section, std::string_view text, std::size_t place) {
  const auto existing = FindSection(section);
  if (!existing) {
    AddSectionAt(text, place);
    return true;
  }
  if (SectionText(section) == text) return false;
  bool followed = false;
  ForEachBlockBackwards([&](std::uint32_t block) {
    if (block == *existing) return false;
    followed = IsSection(block) && !EmptyBlock(block);
    return !followed;
  });
  auto bytes = std::make_shared<std::string>(text);
  // A section followed by another must end its last line, or the next section line joins it.
  if (followed && !bytes->empty() && bytes->back() != '\n' && bytes->back() != '\r') bytes->append("\r\n");
  SectionEdits& edits = EditsFor(*existing);
  auto previous = std::make_unique<SectionEdits>(std::move(edits));
  const std::string_view view = *bytes;
  edits = SectionEdits(view, std::move(bytes));
  Record({Undo::Kind::Whole, *existing, {}, {}, std::move(previous)});
  return true;
}

void IniDocument::InsertSection(std::string_view section, std::string_view text, std::size_t place) {
  const std::optional<std::size_t> firstPlace = SectionPlace(section);
  const std::uint32_t block = AddSectionAt(text, place);
  // Put ahead of the section that was the first of its name: lookups find this one now.
  if (firstPlace && place <= *firstPlace) NameNowFinds(NameOf(block), block);
}

std::string IniDocument::TextBeforeSections() const {
  std::string text;
  EmitBlock(0, [&](std::string_view piece) { text.append(piece); });
  return text;
}

bool IniDocument::PutTextBeforeSections(std::string_view text) {
  if (TextBeforeSections() == text) return false;
  bool followed = false;
  ForEachBlock([&](std::uint32_t block) {
    followed = IsSection(block) && !EmptyBlock(block);
    return !followed;
  });
  auto bytes = std::make_shared<std::string>(text);
  if (followed && !bytes->empty() && bytes->back() != '\n' && bytes->back() != '\r') bytes->append("\r\n");
  SectionEdits& edits = EditsFor(0);
  auto previous = std::make_unique<SectionEdits>(std::move(edits));
  const std::string_view view = *bytes;
  edits = SectionEdits(view, std::move(bytes));
  Record({Undo::Kind::Whole, 0, {}, {}, std::move(previous)});
  return true;
}

std::uint32_t IniDocument::AddSectionAt(std::string_view text, std::size_t place) {
  // The block the text goes before, and its position among the blocks made before that one.
  std::uint32_t before = FileBlockCount();
  std::size_t at = 0;
  bool followed = false;
  std::size_t seen = 0;
  auto added = addedBefore_.begin();
  for (std::uint32_t block = 1; block <= FileBlockCount() && !followed; ++block) {
    if (added != addedBefore_.end() && added->first == block) {
      for (std::size_t i = 0; i < added->second.size() && !followed; ++i) {
        if (!IsSection(added->second[i])) continue;
        followed = seen++ == place;
        if (followed) std::tie(before, at) = std::pair(block, i);
      }
      ++added;
    }
    if (followed || block == FileBlockCount() || !IsSection(block)) continue;
    followed = seen++ == place;
    if (followed) {
      const auto list = addedBefore_.find(block);
      std::tie(before, at) = std::pair(block, list == addedBefore_.end() ? 0 : list->second.size());
    }
  }
  if (!followed) {
    const auto end = addedBefore_.find(FileBlockCount());
    at = end == addedBefore_.end() ? 0 : end->second.size();
  }
  auto bytes = std::make_shared<std::string>(text);
  // A section followed by another must end its last line, or the next section line joins it.
  if (followed && !bytes->empty() && bytes->back() != '\n' && bytes->back() != '\r') bytes->append("\r\n");
  if (!followed) EndLastLine();
  return AddBlock(std::move(bytes), before, at);
}

void IniDocument::BeginChanges() {
  undo_.clear();
  nameUndo_.clear();
  changing_ = true;
  structural_ = false;
}

void IniDocument::KeepChanges() {
  undo_ = std::vector<Undo>();
  nameUndo_ = std::vector<NameChange>();
  changing_ = false;
  structural_ = false;
}

void IniDocument::RollBack() {
  if (!changing_) return;
  for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
    switch (undo->kind) {
      case Undo::Kind::Made: edits_.erase(undo->block); break;
      case Undo::Kind::Line: edits_.at(undo->block).Restore(undo->line, std::move(undo->previous)); break;
      case Undo::Kind::Insert: edits_.at(undo->block).RemoveLastInserted(); break;
      case Undo::Kind::EndAdded: edits_.at(undo->block).endAdded = false; break;
      case Undo::Kind::Erase: edits_.at(undo->block).erased = false; break;
      case Undo::Kind::Add: {
        auto& list = addedBefore_.at(static_cast<std::uint32_t>(undo->line.at));
        list.erase(std::find(list.begin(), list.end(), undo->block));
        if (list.empty()) addedBefore_.erase(static_cast<std::uint32_t>(undo->line.at));
        edits_.erase(undo->block);
        --addedCount_;
        break;
      }
      case Undo::Kind::Whole: edits_.at(undo->block) = std::move(*undo->whole); break;
    }
  }
  for (auto undo = nameUndo_.rbegin(); undo != nameUndo_.rend(); ++undo) {
    if (undo->previous) {
      changedNames_.find(undo->name)->second = *undo->previous;
    } else {
      changedNames_.erase(changedNames_.find(undo->name));
    }
  }
  if (structural_) scanMemo_.reset();
  KeepChanges();
}

// Writes the document as it now stands without changing it, so it can be called repeatedly. The
// sink gets views of the document's memory, not copies; a sink that gathers them must be flushed
// before the document changes.
void IniDocument::WriteTo(ByteSink& sink) const {
  PieceJoiner joiner(sink);
  const auto add = [&](std::string_view piece) { joiner.Add(piece); };
  // The file blocks that are not as read, or that sections made here go before.
  std::vector<std::uint32_t> marked;
  marked.reserve(edits_.size() + addedBefore_.size());
  for (const auto& entry : edits_) {
    if (entry.first < FileBlockCount()) marked.push_back(entry.first);
  }
  for (const auto& entry : addedBefore_) {
    if (entry.first < FileBlockCount()) marked.push_back(entry.first);
  }
  std::sort(marked.begin(), marked.end());
  // A block that is edited and also has sections made before it was marked twice; a second turn
  // would write both again.
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  const auto emitAddedBefore = [&](std::uint32_t block) {
    const auto added = addedBefore_.find(block);
    if (added == addedBefore_.end()) return;
    for (const std::uint32_t made : added->second) EmitBlock(made, add);
  };
  // The blocks between two marked ones lie next to each other in the bytes: one piece.
  const std::string_view all = bytes_->View();
  std::size_t done = 0;
  for (const std::uint32_t block : marked) {
    const std::string_view bytes = FileBlock(block);
    const auto begin = static_cast<std::size_t>(bytes.data() - all.data());
    // The untouched stretch since the last marked block. With blocks 0 to 4 of 100 bytes each and
    // only block 2 edited, bytes 0 to 199 go out here, then the edited block, then 300 to 499
    // after the loop.
    add(all.substr(done, begin - done));
    emitAddedBefore(block);
    EmitBlock(block, add);
    done = begin + bytes.size();
  }
  add(all.substr(done));
  // The end slot is no file block and was not marked, so the sections made at the end are written
  // here.
  emitAddedBefore(FileBlockCount());
  joiner.Flush();
}

}  // namespace tolvek::ini
