// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/SectionTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ini/FoldedNames.h"
#include "ini/InParts.h"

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
  return Insert(block, FoldedHash(name), name, names);
}

void SectionTable::InsertFirstPending(const SectionNameSource& names, std::vector<bool>& repeats) {
  const Pending& first = pending_[pendingFirst_];
  if (!Insert(first.block, first.hash, first.name, names)) repeats[first.block] = true;
  pendingFirst_ = (pendingFirst_ + 1) % kFetchAhead;
  --pendingCount_;
}

void SectionTable::Add(std::uint32_t block, std::string_view name, const SectionNameSource& names,
                       std::vector<bool>& repeats) {
  if (pendingCount_ == kFetchAhead) InsertFirstPending(names, repeats);
  const std::uint32_t hash = FoldedHash(name);
  if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
  pending_[(pendingFirst_ + pendingCount_) % kFetchAhead] = {block, hash, name};
  ++pendingCount_;
}

void SectionTable::FinishAdding(const SectionNameSource& names, std::vector<bool>& repeats) {
  while (pendingCount_ > 0) InsertFirstPending(names, repeats);
  pendingFirst_ = 0;
}

void SectionTable::PlaceInRange(const std::vector<const std::vector<Hashed>*>& names, std::size_t end,
                                const SectionNameSource& source, std::vector<std::uint32_t>& repeated,
                                std::vector<Hashed>& deferred, std::size_t& placed) {
  constexpr std::size_t kAhead = 16;
  std::size_t placedHere = 0;  // counted here, not in the caller's array beside the other parts'
  for (const std::vector<Hashed>* list : names) {
    for (std::size_t at = 0; at < list->size(); ++at) {
      if (at + kAhead < list->size()) __builtin_prefetch(&slots_[Home((*list)[at + kAhead].hash)]);
      const auto [hash, block] = (*list)[at];
      const std::uint32_t tag = TagOf(hash);
      for (std::size_t slot = Home(hash);; ++slot) {
        if (slot == end) {
          deferred.push_back({hash, block});
          break;
        }
        const std::uint32_t held = slots_[slot];
        if (held == 0) {
          slots_[slot] = Held(block, hash);
          ++placedHere;
          break;
        }
        if ((held & ~blockMask_) == tag && FoldedEqual(source.NameOf((held & blockMask_) - 1), source.NameOf(block))) {
          repeated.push_back(block);
          break;
        }
      }
    }
  }
  placed = placedHere;
}

void SectionTable::AddEach(std::uint32_t count, const SectionNameSource& names, std::vector<bool>& repeats) {
  repeats.assign(count, false);
  Reserve(count, count, names);
  constexpr std::size_t kSmallestPart = std::size_t{1} << 16;
  const std::size_t parts = PartCount(count, kSmallestPart);
  if (parts == 1 || used_ > 0) {
    for (std::uint32_t block = 0; block < count; ++block) Add(block, names.NameOf(block), names, repeats);
    FinishAdding(names, repeats);
    return;
  }
  // The slots are cut into as many ranges as there are parts: range r holds the homes h with
  // h * parts / size == r, those from rangeStart(r) on.
  const std::size_t size = slots_.size();
  const auto rangeStart = [&](std::size_t range) { return (range * size + parts - 1) / parts; };
  // Each part hashes its names in turn and sorts them out by the range of their home.
  std::vector<std::vector<std::vector<Hashed>>> sorted(parts, std::vector<std::vector<Hashed>>(parts));
  InParts(count, kSmallestPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    std::vector<std::vector<Hashed>>& byRange = sorted[part];
    for (auto& list : byRange) list.reserve((end - begin) / parts + (end - begin) / (4 * parts) + 16);
    for (std::size_t block = begin; block < end; ++block) {
      const std::uint32_t hash = FoldedHash(names.NameOf(static_cast<std::uint32_t>(block)));
      byRange[Home(hash) * parts / size].push_back({hash, static_cast<std::uint32_t>(block)});
    }
  });
  // Each part then places the names of its range, in file order: the names of a name share their
  // home, so each is placed or found by one part, the first of them first.
  std::vector<std::vector<std::uint32_t>> repeated(parts);
  std::vector<std::vector<Hashed>> deferred(parts);
  std::vector<std::size_t> placed(parts, 0);
  InParts(parts, 1, [&](std::size_t range, std::size_t, std::size_t) {
    std::vector<const std::vector<Hashed>*> lists;
    for (std::size_t part = 0; part < parts; ++part) lists.push_back(&sorted[part][range]);
    PlaceInRange(lists, rangeStart(range + 1), names, repeated[range], deferred[range], placed[range]);
  });
  for (std::size_t range = 0; range < parts; ++range) {
    used_ += placed[range];
    for (const std::uint32_t block : repeated[range]) repeats[block] = true;
  }
  // The names whose run of slots left their range, in turn, as AddIfNew would have placed them.
  std::vector<Hashed> rest;
  for (const auto& list : deferred) rest.insert(rest.end(), list.begin(), list.end());
  std::sort(rest.begin(), rest.end(), [](const Hashed& a, const Hashed& b) { return a.block < b.block; });
  for (const auto& [hash, block] : rest) {
    if (!Insert(block, hash, names.NameOf(block), names)) repeats[block] = true;
  }
}

}  // namespace tolvek::ini
