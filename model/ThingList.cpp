// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ThingList.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "ini/FoldedNames.h"
#include "ini/IniText.h"
#include "model/ThingStoreError.h"

namespace tolvek {
namespace {

// Positions are kept as position + 1 in 32 bits.
constexpr std::size_t kMostEntries = std::numeric_limits<std::uint32_t>::max() - 1;

// The engine's hash of the folded name, spread to the high bits by which Home scales it.
std::uint64_t SpreadHash(std::string_view key) {
  // Home uses the high bits of the result, so these steps let every part of the engine's hash
  // reach them.
  std::uint64_t hash = ini::FoldedHash(key);
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53u;
  hash ^= hash >> 33;
  return hash;
}

__extension__ using Wide = unsigned __int128;

// Leaves at least a third of the slots free, which keeps runs short and ends every search. For 100
// entries this gives 166 slots; the 111th entry then makes 333 > 332 in Append, and the index is
// rebuilt with 349.
std::size_t SlotsFor(std::size_t entries) { return entries + entries / 2 + 16; }

// Sections of at most this many bytes on average are listed from the file's bytes: copied, their
// names and ends would cost about as much as those bytes. A list of fewer, larger sections copies
// its names, so that it never keeps a large file's bytes once the engine has read the file anew.
constexpr std::size_t kMostBytesPerSharedSection = 64;

}  // namespace

std::size_t ThingList::End(std::size_t own) const {
  return wideEnds_ ? static_cast<std::size_t>(ends64_[own]) : ends32_[own];
}

std::size_t ThingList::Start(std::size_t own) const { return own == 0 ? 0 : End(own - 1); }

void ThingList::SetEnd(std::size_t own, std::size_t end) {
  if (wideEnds_) {
    ends64_[own] = end;
  } else {
    ends32_[own] = static_cast<std::uint32_t>(end);
  }
}

// The first end beyond 32 bits moves all ends to the 64-bit array. Ends never decrease along the
// list, so checking the newest one is enough.
void ThingList::PushEnd(std::size_t end) {
  if (!wideEnds_ && end > std::numeric_limits<std::uint32_t>::max()) {
    ends64_.assign(ends32_.begin(), ends32_.end());
    ends32_ = {};
    wideEnds_ = true;
  }
  if (wideEnds_) {
    ends64_.push_back(end);
  } else {
    ends32_.push_back(static_cast<std::uint32_t>(end));
  }
}

std::string_view ThingList::At(std::size_t position) const {
  if (position < sharedCount_) return shared_->At(position);
  const std::size_t own = position - sharedCount_;
  const std::size_t start = Start(own);
  return std::string_view(names_).substr(start, End(own) - start);
}

std::vector<std::string> ThingList::Identifiers() const {
  std::vector<std::string> identifiers;
  identifiers.reserve(count_);
  for (std::size_t position = 0; position < count_; ++position) identifiers.emplace_back(At(position));
  return identifiers;
}

void ThingList::Clear() {
  shared_.reset();
  sharedCount_ = 0;
  names_ = {};
  ends32_ = {};
  ends64_ = {};
  wideEnds_ = false;
  count_ = 0;
  slots_ = {};
}

void ThingList::AssignEach(const std::function<void(const std::function<void(std::string_view)>&)>& names) {
  Clear();
  names([this](std::string_view identifier) {
    if (count_ >= kMostEntries) throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
    names_.append(identifier);
    PushEnd(names_.size());
    ++count_;
  });
  Reindex(SlotsFor(count_));
}

void ThingList::AssignSections(ini::SectionNameList sections) {
  if (sections.Count() * kMostBytesPerSharedSection < sections.FileSize()) {
    AssignEach([&](const std::function<void(std::string_view)>& add) { sections.ForEach(add); });
    return;
  }
  Clear();
  if (sections.Count() > kMostEntries) throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
  count_ = sharedCount_ = sections.Count();
  shared_ = std::move(sections);
  // The shared entries are found through the engine's index of the file's sections.
  Reindex(SlotsFor(0));
}

// Calls nameAt twice for each name, first to sum the sizes so that the buffers are reserved once
// and the width of the ends is settled beforehand. The names must not lie in names_, which is
// emptied in between.
template <class NameAt>
void ThingList::StoreNames(std::size_t count, NameAt nameAt) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; ++i) bytes += nameAt(i).size();
  names_ = {};
  ends32_ = {};
  ends64_ = {};
  names_.reserve(bytes);
  wideEnds_ = bytes > std::numeric_limits<std::uint32_t>::max();
  if (wideEnds_) {
    ends64_.reserve(count);
  } else {
    ends32_.reserve(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    names_.append(nameAt(i));
    PushEnd(names_.size());
  }
}

void ThingList::CopyShared() {
  if (sharedCount_ == 0) return;
  std::vector<std::string> appended;
  for (std::size_t position = sharedCount_; position < count_; ++position) appended.emplace_back(At(position));
  StoreNames(count_, [&](std::size_t position) {
    return position < sharedCount_ ? shared_->At(position) : std::string_view(appended[position - sharedCount_]);
  });
  shared_.reset();
  sharedCount_ = 0;
  Reindex(SlotsFor(count_));
}

void ThingList::Assign(const std::vector<std::string>& identifiers) {
  Clear();
  if (identifiers.size() > kMostEntries) throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
  StoreNames(identifiers.size(), [&](std::size_t i) { return std::string_view(identifiers[i]); });
  count_ = identifiers.size();
  Reindex(SlotsFor(count_));
}

// Takes the high 64 bits of hash times size, which is below the size: a hash of 2^63 with 100
// slots gives slot 50. A new size changes the homes, so the slots must then be filled anew.
std::size_t ThingList::Home(std::string_view key) const {
  // The hash scaled to the table's size, which need not be a power of two.
  return static_cast<std::size_t>((static_cast<Wide>(SpreadHash(key)) * slots_.size()) >> 64);
}

void ThingList::Place(std::size_t position, std::string_view key) { PlaceAt(position, Home(key)); }

void ThingList::PlaceAt(std::size_t position, std::size_t home) {
  std::size_t slot = home;
  while (slots_[slot] != kFree) slot = slot + 1 == slots_.size() ? 0 : slot + 1;
  slots_[slot] = static_cast<std::uint32_t>(position + 1);
}

void ThingList::Reindex(std::size_t slotCount) {
  slots_.assign(slotCount, kFree);
  // Each entry's slot is a miss of the cache in a large list: the homes of the entries a few on
  // are found and their slots fetched while one is placed.
  constexpr std::size_t kFetchAhead = 16;
  std::array<std::size_t, kFetchAhead> homes{};
  for (std::size_t position = sharedCount_; position < count_ + kFetchAhead; ++position) {
    if (position >= sharedCount_ + kFetchAhead) PlaceAt(position - kFetchAhead, homes[position % kFetchAhead]);
    if (position >= count_) continue;
    const std::size_t home = Home(ini::TrimBlanks(At(position)));
    __builtin_prefetch(&slots_[home]);
    homes[position % kFetchAhead] = home;
  }
}

void ThingList::Append(std::string_view identifier) {
  if (count_ >= kMostEntries) throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
  names_.append(identifier);
  PushEnd(names_.size());
  ++count_;
  if (3 * (count_ - sharedCount_) > 2 * slots_.size()) {
    Reindex(SlotsFor(2 * (count_ - sharedCount_)));
  } else {
    Place(count_ - 1, ini::TrimBlanks(identifier));
  }
}

void ThingList::Insert(std::size_t position, std::string_view identifier) {
  if (position >= count_) {
    Append(identifier);
    return;
  }
  if (count_ >= kMostEntries) throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
  if (position < sharedCount_) CopyShared();
  const std::size_t own = position - sharedCount_;
  const std::size_t start = Start(own);
  names_.insert(start, identifier);
  PushEnd(names_.size());
  for (std::size_t later = count_ - sharedCount_; later-- > own;) SetEnd(later + 1, End(later) + identifier.size());
  SetEnd(own, start + identifier.size());
  ++count_;
  for (std::uint32_t& slot : slots_) {
    if (slot != kFree && slot > position) ++slot;
  }
  if (3 * (count_ - sharedCount_) > 2 * slots_.size()) {
    Reindex(SlotsFor(2 * (count_ - sharedCount_)));
  } else {
    Place(position, ini::TrimBlanks(identifier));
  }
}

void ThingList::Erase(std::size_t position) {
  if (position < sharedCount_) CopyShared();
  const std::size_t own = position - sharedCount_;
  const std::size_t start = Start(own);
  const std::size_t length = End(own) - start;
  // Out of the index first, while its name is still there: the slots after it in its run move
  // back where a later home allows, so that no search stops short at the freed slot.
  const std::size_t size = slots_.size();
  // Searched by position, not by name, since duplicates share the same run.
  std::size_t hole = Home(ini::TrimBlanks(At(position)));
  while (slots_[hole] != position + 1) hole = hole + 1 == size ? 0 : hole + 1;
  slots_[hole] = kFree;
  for (std::size_t next = hole + 1 == size ? 0 : hole + 1; slots_[next] != kFree;
       next = next + 1 == size ? 0 : next + 1) {
    const std::size_t home = Home(ini::TrimBlanks(At(slots_[next] - 1)));
    // An entry whose home lies after the hole, up to its own slot, must stay; the second form
    // covers a run that wraps past the end. With homes 3, 3, 5 in slots 3, 4, 5, freeing slot 3
    // moves the second entry there, and the third stays.
    const bool homeInRun = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
    if (homeInRun) continue;
    slots_[hole] = slots_[next];
    slots_[next] = kFree;
    hole = next;
  }
  // Only after the run is repaired, because the loop above looks names up by their old positions.
  for (std::uint32_t& slot : slots_) {
    if (slot > position + 1) --slot;
  }
  names_.erase(start, length);
  for (std::size_t later = own + 1; later < count_ - sharedCount_; ++later) SetEnd(later - 1, End(later) - length);
  if (wideEnds_) {
    ends64_.pop_back();
  } else {
    ends32_.pop_back();
  }
  --count_;
}

template <class Visit>
void ThingList::ForEachNaming(std::string_view identifier, Visit&& visit) const {
  const std::string_view key = ini::TrimBlanks(identifier);
  if (sharedCount_ > 0) {
    // The first section line of the name, then the lines that repeat it, from the engine's index.
    const ini::SectionIndex& index = shared_->Index();
    if (const auto first = index.FirstOf(key)) {
      visit(*first);
      for (const std::uint32_t line : index.Repeated()) {
        if (line > *first && ini::FoldedEqual(shared_->At(line), key)) visit(line);
      }
    }
  }
  if (slots_.empty()) return;
  for (std::size_t slot = Home(key); slots_[slot] != kFree; slot = slot + 1 == slots_.size() ? 0 : slot + 1) {
    const std::size_t position = slots_[slot] - 1;
    if (ini::FoldedEqual(ini::TrimBlanks(At(position)), key)) visit(position);
  }
}

bool ThingList::Names(std::string_view identifier) const {
  if (sharedCount_ > 0 && shared_->Index().FirstOf(ini::TrimBlanks(identifier))) return true;
  bool found = false;
  ForEachNaming(identifier, [&](std::size_t) { found = true; });
  return found;
}

std::vector<std::size_t> ThingList::Naming(std::string_view identifier) const {
  std::vector<std::size_t> positions;
  ForEachNaming(identifier, [&](std::size_t position) { positions.push_back(position); });
  // The index yields positions in slot order, not list order.
  std::sort(positions.begin(), positions.end());
  return positions;
}

bool ThingList::HoldsIgnoringCase(std::string_view text) const {
  // The same text is the same name, so it is among the entries naming the text's section.
  bool found = false;
  // Compares untrimmed, so an entry that differs from the text in surrounding blanks names the
  // same section but does not count here.
  ForEachNaming(text, [&](std::size_t position) { found = found || ini::FoldedEqual(At(position), text); });
  return found;
}

}  // namespace tolvek
