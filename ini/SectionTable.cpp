#include "ini/SectionTable.h"

#include "ini/FoldedNames.h"

namespace tolvek::ini {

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

void SectionTable::Clear() {
  slots_ = {};
  used_ = 0;
}

// The slot that holds the name, or the free slot where it would go.
std::size_t SectionTable::SlotOf(std::string_view name, const SectionNameSource& names) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = FoldedHash(name) & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0 || FoldedEqual(names.NameOf(slots_[slot] - 1), name)) return slot;
  }
}

std::optional<std::uint32_t> SectionTable::Find(std::string_view name, const SectionNameSource& names) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t held = slots_[SlotOf(name, names)];
  if (held == 0) return std::nullopt;
  return held - 1;
}

void SectionTable::Reserve(std::size_t names, const SectionNameSource& source) {
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (size < 2 * names) size *= 2;
  if (size > slots_.size()) Grow(source, size);
}

void SectionTable::Grow(const SectionNameSource& names, std::size_t size) {
  std::vector<std::uint32_t> old = std::move(slots_);
  slots_.assign(size, 0);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint32_t held : old) {
    if (held == 0) continue;
    std::size_t slot = FoldedHash(names.NameOf(held - 1)) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = held;
  }
}

bool SectionTable::AddIfNew(std::uint32_t block, std::string_view name, const SectionNameSource& names) {
  if (2 * (used_ + 1) > slots_.size()) Grow(names, slots_.empty() ? 16 : 2 * slots_.size());
  const std::size_t slot = SlotOf(name, names);
  if (slots_[slot] != 0) return false;
  slots_[slot] = block + 1;
  ++used_;
  return true;
}

void SectionTable::Set(std::uint32_t block, std::string_view name, const SectionNameSource& names) {
  if (2 * (used_ + 1) > slots_.size()) Grow(names, slots_.empty() ? 16 : 2 * slots_.size());
  const std::size_t slot = SlotOf(name, names);
  if (slots_[slot] == 0) ++used_;
  slots_[slot] = block + 1;
}

// Backward-shift deletion: the entries after the freed slot move up where their probe allows, so
// that no tombstones are left.
void SectionTable::Remove(std::string_view name, const SectionNameSource& names) {
  if (slots_.empty()) return;
  std::size_t hole = SlotOf(name, names);
  if (slots_[hole] == 0) return;
  slots_[hole] = 0;
  --used_;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = (hole + 1) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::size_t home = FoldedHash(names.NameOf(slots_[slot] - 1)) & mask;
    // The entry may fill the hole when its home does not lie cyclically in (hole, slot].
    const bool homeAfterHole = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[slot];
    slots_[slot] = 0;
    hole = slot;
  }
}

}  // namespace tolvek::ini
