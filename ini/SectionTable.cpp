#include "ini/SectionTable.h"

#include <bit>
#include <cstring>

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
  starts_.reset();
  wideStarts_.reset();
  size_ = 0;
  capacity_ = 0;
  MakeRoom(expectedCount);
}

void SectionStarts::MakeRoom(std::size_t capacity) {
  if (capacity <= capacity_ && (starts_ || wideStarts_)) return;
  if (wide_) {
    auto made = std::make_unique_for_overwrite<std::uint64_t[]>(capacity);
    if (size_ > 0) std::memcpy(made.get(), wideStarts_.get(), size_ * sizeof(std::uint64_t));
    wideStarts_ = std::move(made);
  } else {
    auto made = std::make_unique_for_overwrite<std::uint32_t[]>(capacity);
    if (size_ > 0) std::memcpy(made.get(), starts_.get(), size_ * sizeof(std::uint32_t));
    starts_ = std::move(made);
  }
  capacity_ = capacity;
}

void SectionStarts::Append(std::uint64_t offset) {
  if (size_ == capacity_) MakeRoom(capacity_ < 16 ? 16 : 2 * capacity_);
  Put(size_++, offset);
}

void SectionStarts::Gather(const std::vector<std::pair<std::size_t, std::size_t>>& runs) {
  for (const auto& [begin, count] : runs) {
    if (begin != size_ && count > 0) {
      if (wide_) {
        std::memmove(wideStarts_.get() + size_, wideStarts_.get() + begin, count * sizeof(std::uint64_t));
      } else {
        std::memmove(starts_.get() + size_, starts_.get() + begin, count * sizeof(std::uint32_t));
      }
    }
    size_ += count;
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

// The home slot comes from the hash's high bits (scaled to a table of any size), the tag from its
// low bits, so that names near each other in the table still differ in their tags.
std::size_t SectionTable::Home(std::uint32_t hash) const {
  return static_cast<std::size_t>((std::uint64_t{hash} * slots_.size()) >> 32);
}

std::uint32_t SectionTable::TagOf(std::uint32_t hash) const {
  return blockBits_ >= 32 ? 0 : static_cast<std::uint32_t>(hash << blockBits_);
}

std::uint32_t SectionTable::Held(std::uint32_t block, std::uint32_t hash) const { return TagOf(hash) | (block + 1); }

// The slot that holds the name, or the free slot where it would go.
std::size_t SectionTable::SlotOf(std::string_view name, std::uint32_t hash, const SectionNameSource& names) const {
  const std::size_t size = slots_.size();
  const std::uint32_t tag = TagOf(hash);
  for (std::size_t slot = Home(hash);; slot = slot + 1 == size ? 0 : slot + 1) {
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
  if (size < names + names / 2 + 16) size = names + names / 2 + 16;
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
  for (const std::uint32_t held : old) {
    if (held == 0) continue;
    const std::uint32_t block = (held & oldMask) - 1;
    const std::uint32_t hash = FoldedHash(names.NameOf(block));
    std::size_t slot = Home(hash);
    while (slots_[slot] != 0) slot = slot + 1 == size ? 0 : slot + 1;
    slots_[slot] = Held(block, hash);
  }
}

void SectionTable::MakeRoom(std::uint32_t block, const SectionNameSource& names) {
  const bool full = 3 * (used_ + 1) > 2 * slots_.size();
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
  if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
  pending_[(pendingFirst_ + pendingCount_) % kFetchAhead] = {block, hash, name};
  ++pendingCount_;
}

void SectionTable::FinishAdding(const SectionNameSource& names, std::vector<bool>* repeats) {
  while (pendingCount_ > 0) InsertFirstPending(names, repeats);
  pendingFirst_ = 0;
}

}  // namespace tolvek::ini
