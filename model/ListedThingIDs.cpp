#include "model/ListedThingIDs.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "ini/IniText.h"
#include "model/ThingKeys.h"

namespace tolvek {
namespace {

std::string Folded(std::string_view identifier) { return ini::FoldCase(ini::TrimBlanks(identifier)); }

}  // namespace

std::string_view ListedThingIDs::Name(std::size_t entry) const {
  return std::string_view(names_).substr(starts_[entry], starts_[entry + 1] - starts_[entry]);
}

std::size_t ListedThingIDs::Find(std::string_view folded) const {
  if (slots_.empty()) return kNoEntry;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = std::hash<std::string_view>{}(folded)&mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) return kNoEntry;
    if (Name(slots_[slot] - 1) == folded) return slots_[slot] - 1;
  }
}

void ListedThingIDs::Rehash(std::size_t slotCount) {
  slots_.assign(slotCount, 0);
  const std::size_t mask = slotCount - 1;
  for (std::size_t entry = 0; entry < ids_.size(); ++entry) {
    std::size_t slot = std::hash<std::string_view>{}(Name(entry)) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
  }
}

std::size_t ListedThingIDs::Add(std::string_view folded) {
  const std::size_t entry = ids_.size();
  names_.append(folded);
  starts_.push_back(names_.size());
  ids_.push_back(0);
  states_.push_back(State::Stale);
  if (2 * ids_.size() > slots_.size()) {
    Rehash(std::max<std::size_t>(16, std::bit_ceil(2 * ids_.size() + 1)));
  } else {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(folded)&mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
  }
  return entry;
}

void ListedThingIDs::ListOnly(const std::vector<std::string>& identifiers) {
  names_.clear();
  starts_.assign(1, 0);
  ids_.clear();
  states_.clear();
  slots_.clear();
  knownIds_.clear();
  stale_.clear();
  listedCount_ = 0;
  allStale_ = true;
  ids_.reserve(identifiers.size());
  states_.reserve(identifiers.size());
  starts_.reserve(identifiers.size() + 1);
  Rehash(std::max<std::size_t>(16, std::bit_ceil(2 * identifiers.size() + 1)));
  for (const std::string& identifier : identifiers) List(identifier);
}

void ListedThingIDs::List(std::string_view identifier) {
  const std::string folded = Folded(identifier);
  std::size_t entry = Find(folded);
  if (entry == kNoEntry) {
    entry = Add(folded);
  } else if (states_[entry] != State::Unlisted) {
    return;
  }
  states_[entry] = State::Stale;
  ++listedCount_;
  if (!allStale_) stale_.push_back(entry);
}

void ListedThingIDs::Unlist(std::string_view identifier) {
  const std::size_t entry = Find(Folded(identifier));
  if (entry == kNoEntry || states_[entry] == State::Unlisted) return;
  Forget(entry);
  states_[entry] = State::Unlisted;
  --listedCount_;
}

void ListedThingIDs::NoteOwnWrite(std::string_view identifier, std::uint64_t versionBefore,
                                  std::uint64_t versionAfter) {
  if (allStale_ || viewVersion_ != versionBefore) return;  // the next use reads every ID
  viewVersion_ = versionAfter;
  MarkStale(identifier);
}

void ListedThingIDs::MarkStale(std::string_view identifier) {
  const std::size_t entry = Find(Folded(identifier));
  if (entry == kNoEntry || states_[entry] != State::Known) return;
  Forget(entry);
  states_[entry] = State::Stale;
  stale_.push_back(entry);
}

void ListedThingIDs::Forget(std::size_t entry) {
  if (states_[entry] != State::Known) return;
  const auto where = std::lower_bound(knownIds_.begin(), knownIds_.end(), ids_[entry]);
  if (where != knownIds_.end() && *where == ids_[entry]) knownIds_.erase(where);
  states_[entry] = State::Stale;
}

// The folded name finds the same section as any spelling of it.
void ListedThingIDs::Read(ini::IniFile& file, std::size_t entry) {
  ids_[entry] = file.ReadInteger(Name(entry), kIdKey, 0);
  states_[entry] = State::Known;
}

void ListedThingIDs::Bring(ini::IniFile& file) {
  if (file.ViewVersion() != viewVersion_) allStale_ = true;
  if (allStale_) {
    knownIds_.clear();
    knownIds_.reserve(listedCount_);
    for (std::size_t entry = 0; entry < ids_.size(); ++entry) {
      if (states_[entry] == State::Unlisted) continue;
      Read(file, entry);
      knownIds_.push_back(ids_[entry]);
    }
    std::sort(knownIds_.begin(), knownIds_.end());
    allStale_ = false;
  } else {
    for (const std::size_t entry : stale_) {
      if (states_[entry] != State::Stale) continue;
      Read(file, entry);
      knownIds_.insert(std::upper_bound(knownIds_.begin(), knownIds_.end(), ids_[entry]), ids_[entry]);
    }
  }
  stale_.clear();
  viewVersion_ = file.ViewVersion();
}

bool ListedThingIDs::Contains(ini::IniFile& file, std::int32_t id) {
  file.ReadGroup([&] { Bring(file); });
  return std::binary_search(knownIds_.begin(), knownIds_.end(), id);
}

}  // namespace tolvek
