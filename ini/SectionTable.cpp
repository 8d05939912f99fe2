#include "ini/SectionTable.h"

#include <bit>

#include "ini/FoldedNames.h"

namespace tolvek::ini {
namespace {

// The bits a slot needs for block + 1, with the blocks below mostBlocks.
unsigned BlockBitsFor(std::uint64_t mostBlocks) {
  const auto bits = static_cast<unsigned>(std::bit_width(mostBlocks));
  return bits < 8 ? 8 : bits > 32 ? 32 : bits;
}

}  // namespace

void SectionStarts::Reset(std::uint64_t fileSize, std::size_t expectedCount) {
  wide_ = fileSize > UINT32_MAX;
  starts_ = {};
  wideStarts_ = {};
  if (wide_) {
    wideStarts_.reserve(expectedCount);
  } else {
    starts_.reserve(expectedCount);
  }
}

void SectionStarts::Append(std::uint64_t offset) {
  if (wide_) {
    wideStarts_.push_back(offset);
  } else {
    starts_.push_back(static_cast<std::uint32_t>(offset));
  }
}

void SectionStarts::AppendParts(const std::vector<std::vector<std::uint64_t>>& parts) {
  std::size_t total = Size();
  for (const auto& part : parts) total += part.size();
  if (wide_) {
    wideStarts_.reserve(total);
    for (const auto& part : parts) wideStarts_.insert(wideStarts_.end(), part.begin(), part.end());
  } else {
    starts_.reserve(total);
    for (const auto& part : parts) {
      for (const std::uint64_t offset : part) starts_.push_back(static_cast<std::uint32_t>(offset));
    }
  }
}

void SectionTable::Clear() {
  slots_ = {};
  blockBits_ = 32;
  blockMask_ = 0xFFFFFFFFu;
  used_ = 0;
  pendingCount_ = 0;
  pendingFirst_ = 0;
}

std::uint32_t SectionTable::Held(std::uint32_t block, std::uint32_t hash) const {
  return (hash & ~blockMask_) | (block + 1);
}

// The slot that holds the name, or the free slot where it would go.
std::size_t SectionTable::SlotOf(std::string_view name, std::uint32_t hash, const SectionNameSource& names) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = hash & ~blockMask_;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = slots_[slot];
    if (held == 0) return slot;
    if ((held & ~blockMask_) == tag && FoldedEqual(names.NameOf((held & blockMask_) - 1), name)) return slot;
  }
}

std::optional<std::uint32_t> SectionTable::Find(std::string_view name, const SectionNameSource& names) const {
  if (slots_.empty()) return std::nullopt;
  const std::size_t slot = SlotOf(name, FoldedHash(name), names);
  if (slots_[slot] == 0) return std::nullopt;
  return BlockAt(slot);
}

void SectionTable::Reserve(std::size_t names, std::uint32_t mostBlocks, const SectionNameSource& source) {
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (size < 2 * names) size *= 2;
  const unsigned bits = BlockBitsFor(mostBlocks);
  if (size > slots_.size() || (bits > blockBits_ && blockBits_ < 32) || slots_.empty()) {
    Lay(size, slots_.empty() ? bits : std::max(bits, blockBits_), source);
  }
}

// Lays the held blocks out again in a table of that size, with that many bits for a block.
void SectionTable::Lay(std::size_t size, unsigned blockBits, const SectionNameSource& names) {
  std::vector<std::uint32_t> old = std::move(slots_);
  const std::uint32_t oldMask = blockMask_;
  blockBits_ = blockBits;
  blockMask_ = blockBits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << blockBits) - 1;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (const std::uint32_t held : old) {
    if (held == 0) continue;
    const std::uint32_t block = (held & oldMask) - 1;
    const std::uint32_t hash = FoldedHash(names.NameOf(block));
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = Held(block, hash);
  }
}

void SectionTable::MakeRoom(std::uint32_t block, const SectionNameSource& names) {
  const bool full = 2 * (used_ + 1) > slots_.size();
  const bool wide = blockBits_ < 32 && std::uint64_t{block} + 1 > blockMask_;
  if (!full && !wide) return;
  const std::size_t size = slots_.empty() ? 16 : full ? 2 * slots_.size() : slots_.size();
  Lay(size, wide ? BlockBitsFor(std::uint64_t{block} * 2 + 2) : blockBits_, names);
}

bool SectionTable::Insert(std::uint32_t block, std::uint32_t hash, std::string_view name,
                          const SectionNameSource& names) {
  MakeRoom(block, names);
  const std::size_t slot = SlotOf(name, hash, names);
  if (slots_[slot] != 0) return false;
  slots_[slot] = Held(block, hash);
  ++used_;
  return true;
}

bool SectionTable::AddIfNew(std::uint32_t block, std::string_view name, const SectionNameSource& names) {
  FinishAdding(names);
  return Insert(block, FoldedHash(name), name, names);
}

void SectionTable::InsertFirstPending(const SectionNameSource& names, std::vector<bool>* repeats) {
  const Pending& first = pending_[pendingFirst_];
  if (!Insert(first.block, first.hash, first.name, names) && repeats != nullptr) (*repeats)[first.block] = true;
  pendingFirst_ = (pendingFirst_ + 1) % kFetchAhead;
  --pendingCount_;
}

void SectionTable::Add(std::uint32_t block, std::string_view name, const SectionNameSource& names,
                       std::vector<bool>* repeats) {
  if (pendingCount_ == kFetchAhead) InsertFirstPending(names, repeats);
  const std::uint32_t hash = FoldedHash(name);
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  pending_[(pendingFirst_ + pendingCount_) % kFetchAhead] = {block, hash, name};
  ++pendingCount_;
}

void SectionTable::FinishAdding(const SectionNameSource& names, std::vector<bool>* repeats) {
  while (pendingCount_ > 0) InsertFirstPending(names, repeats);
  pendingFirst_ = 0;
}

void SectionTable::Set(std::uint32_t block, std::string_view name, const SectionNameSource& names) {
  FinishAdding(names);
  MakeRoom(block, names);
  const std::uint32_t hash = FoldedHash(name);
  const std::size_t slot = SlotOf(name, hash, names);
  if (slots_[slot] == 0) ++used_;
  slots_[slot] = Held(block, hash);
}

// Backward-shift deletion: the entries after the freed slot move up where their probe allows, so
// that no tombstones are left.
void SectionTable::Remove(std::string_view name, const SectionNameSource& names) {
  FinishAdding(names);
  if (slots_.empty()) return;
  std::size_t hole = SlotOf(name, FoldedHash(name), names);
  if (slots_[hole] == 0) return;
  slots_[hole] = 0;
  --used_;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = (hole + 1) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::size_t home = FoldedHash(names.NameOf(BlockAt(slot))) & mask;
    // The entry may fill the hole when its home does not lie cyclically in (hole, slot].
    const bool homeAfterHole = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[slot];
    slots_[slot] = 0;
    hole = slot;
  }
}

}  // namespace tolvek::ini
