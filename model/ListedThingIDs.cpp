// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListedThingIDs.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ini/IntegerText.h"
#include "model/ThingKeys.h"

namespace tolvek {
namespace {

// Changes kept aside before they are merged into the sorted array.
constexpr std::size_t kMostChangesAside = 4096;

}  // namespace

void ListedThingIDs::IdCounts::Assign(std::vector<std::int32_t> ids, std::size_t zeros) {
  sorted_ = std::move(ids);
  zeros_ = zeros;
  std::sort(sorted_.begin(), sorted_.end());
  added_.clear();
  removed_.clear();
}

// An ID in removed_ still has its copy in sorted_, so inserting it again only cancels the removal.
// Hence added_ and removed_ never share an ID.
void ListedThingIDs::IdCounts::Insert(std::int32_t id) {
  if (id == 0) {
    ++zeros_;
  } else if (const auto removed = removed_.find(id); removed != removed_.end()) {
    removed_.erase(removed);
  } else {
    added_.insert(id);
    if (added_.size() > kMostChangesAside) Compact();
  }
}

// The ID must be one that is held: zeros_ is unsigned and would wrap below 0, and Compact counts
// on finding each removed ID in sorted_.
void ListedThingIDs::IdCounts::Remove(std::int32_t id) {
  if (id == 0) {
    --zeros_;
  } else if (const auto added = added_.find(id); added != added_.end()) {
    added_.erase(added);
  } else {
    removed_.insert(id);
    if (removed_.size() > kMostChangesAside) Compact();
  }
}

bool ListedThingIDs::IdCounts::Holds(std::int32_t id) const {
  if (id == 0) return zeros_ > 0;
  const auto [first, last] = std::equal_range(sorted_.begin(), sorted_.end(), id);
  // Copies are counted, since entries may share an ID: with 5 twice in sorted_ and once in
  // removed_, 2 + 0 > 1 still holds; a second removal gives 2 > 2, and it is gone.
  return static_cast<std::size_t>(last - first) + added_.count(id) > removed_.count(id);
}

void ListedThingIDs::IdCounts::Compact() {
  std::vector<std::int32_t> merged;
  merged.reserve(sorted_.size() + added_.size() - removed_.size());
  auto removed = removed_.begin();
  for (const std::int32_t id : sorted_) {
    // Both sequences ascend, so one walk pairs each removal with one copy: 3, 5, 5, 8 with 5
    // removed once leaves 3, 5, 8.
    if (removed != removed_.end() && *removed == id) {
      ++removed;
      continue;
    }
    merged.push_back(id);
  }
  const auto middle = static_cast<std::ptrdiff_t>(merged.size());
  merged.insert(merged.end(), added_.begin(), added_.end());
  // The kept IDs and those from added_ are each in order already, so merging the two runs is
  // enough.
  std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end());
  sorted_ = std::move(merged);
  added_.clear();
  removed_.clear();
}

void ListedThingIDs::Reset() {
  ids_ = {};
  states_ = {};
  knownIds_.Assign({}, 0);
  stale_ = {};
  allStale_ = true;
}

void ListedThingIDs::Appended(const ThingList& list) {
  if (allStale_) return;
  // An empty ids_ already means 0 for each entry, so it is not filled here.
  if (!ids_.empty()) ids_.resize(list.Count(), 0);
  states_.resize(list.Count(), State::Stale);
  stale_.push_back(list.Count() - 1);
}

void ListedThingIDs::Inserted(std::size_t position) {
  if (allStale_) return;
  // Shifted before the new position is pushed, which must not move itself: stale 2 and 5 with an
  // insert at 3 become 2 and 6, then 3 joins them.
  for (std::size_t& later : stale_) {
    if (later >= position) ++later;
  }
  if (!ids_.empty()) ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(position), 0);
  states_.insert(states_.begin() + static_cast<std::ptrdiff_t>(position), State::Stale);
  stale_.push_back(position);
}

void ListedThingIDs::Erased(std::size_t position) {
  if (allStale_) return;
  // Must come before the erasures below, while position still leads to the old ID that knownIds_
  // has to give up.
  Forget(position);
  if (!ids_.empty()) ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(position));
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position));
  // Dropped before the shift: with 3 erased and 3 and 4 stale, the 4 becomes 3 and must stay.
  std::erase(stale_, position);
  for (std::size_t& later : stale_) {
    if (later > position) --later;
  }
}

void ListedThingIDs::NoteOwnWrite(const ThingList& list, std::string_view identifier, std::uint64_t versionBefore,
                                  std::uint64_t versionAfter) {
  if (allStale_ || viewVersion_ != versionBefore) return;  // the next use reads every ID
  // Without the new version, Bring would take this write for a foreign change and read every ID
  // again.
  viewVersion_ = versionAfter;
  for (const std::size_t position : list.Naming(identifier)) MarkStale(position);
}

void ListedThingIDs::MarkStale(std::size_t position) {
  // An entry already stale waits in stale_, so it is not queued twice.
  if (states_[position] != State::Known) return;
  Forget(position);
  stale_.push_back(position);
}

void ListedThingIDs::Forget(std::size_t position) {
  if (states_[position] != State::Known) return;
  knownIds_.Remove(IdAt(position));
  states_[position] = State::Stale;
}

void ListedThingIDs::Read(ini::IniFile& file, const ThingList& list, std::size_t position) {
  Known(position, file.ReadInteger(list.At(position), kIdKey, 0));
}

// Makes ids_ at the first ID other than 0, sized by states_, which must already match the list.
// Counting the ID in knownIds_ is left to Bring.
void ListedThingIDs::Known(std::size_t position, std::int32_t id) {
  if (id != 0 && ids_.empty()) ids_.assign(states_.size(), 0);
  if (!ids_.empty()) ids_[position] = id;
  states_[position] = State::Known;
}

void ListedThingIDs::Bring(ini::IniFile& file, const ThingList& list) {
  if (file.ViewVersion() != viewVersion_) allStale_ = true;
  if (allStale_) {
    ids_ = {};
    states_.assign(list.Count(), State::Stale);
    std::size_t position = 0;
    if (const ini::SectionNameList* shared = list.SharedNames()) {
      // The entries that are the file's section lines, in one walk of its sections; an entry whose
      // section has no ID holds 0, as a read with the default 0 gives.
      position = list.SharedCount();
      std::fill(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(position), State::Known);
      file.ReadValueOfEachListed(*shared, position, kIdKey, [&](std::size_t line, std::string_view value) {
        Known(line, ini::IntegerFromText(value, 0));
      });
    }
    for (; position < list.Count(); ++position) Read(file, list, position);
    const std::size_t zeros =
        ids_.empty() ? list.Count() : static_cast<std::size_t>(std::count(ids_.begin(), ids_.end(), 0));
    std::vector<std::int32_t> others;
    others.reserve(list.Count() - zeros);
    std::copy_if(ids_.begin(), ids_.end(), std::back_inserter(others), [](std::int32_t id) { return id != 0; });
    knownIds_.Assign(std::move(others), zeros);
    allStale_ = false;
  } else {
    for (const std::size_t position : stale_) {
      if (states_[position] != State::Stale) continue;
      Read(file, list, position);
      // Balances the Remove that Forget made when the entry went stale; a new entry had none to
      // balance.
      knownIds_.Insert(IdAt(position));
    }
  }
  stale_.clear();
  viewVersion_ = file.ViewVersion();
}

bool ListedThingIDs::Contains(ini::IniFile& file, const ThingList& list, std::int32_t id) {
  // Reads and version check share one group, so the version kept belongs to the view the IDs came
  // from.
  file.ReadGroup([&] { Bring(file, list); });
  return knownIds_.Holds(id);
}

}  // namespace tolvek
