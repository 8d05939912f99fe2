// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/SectionNameList.h"

namespace tolvek {

// The listed things: identifiers (Windows-1251 bytes) in list order, duplicates kept, as the
// window's identifier list shows them; found by name as the things file finds a section (blanks
// around the name ignored, letter case not distinguished). A file may list millions of things,
// so an entry costs its bytes and a few more: no string object per entry, one index of positions.
// A list made from a file of many small sections reads the names from the file's bytes instead
// of copying them, and finds them through the engine's index of that file's sections, until an
// entry is inserted or erased among them.
class ThingList {
 public:
  // The entries become exactly these, in this order.
  void Assign(const std::vector<std::string>& identifiers);
  // The same, from names handed one at a time to the function that names(add) calls add with,
  // without a vector of them: for lists of millions of things.
  void AssignEach(const std::function<void(const std::function<void(std::string_view)>&)>& names);
  // The entries become the file's section names, in file order.
  void AssignSections(ini::SectionNameList sections);
  void Clear();

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // The identifier at a position below Count(); valid until the list next changes.
  std::string_view At(std::size_t position) const;
  // Every identifier in list order.
  std::vector<std::string> Identifiers() const;

  // Appends an entry at the end (a duplicate too).
  void Append(std::string_view identifier);
  // Inserts an entry at a position up to Count(); the entries from there on move down by one.
  void Insert(std::size_t position, std::string_view identifier);
  // Removes the entry at a position below Count(); the entries after it move up by one.
  void Erase(std::size_t position);

  // Whether an entry names the section this identifier names.
  bool Names(std::string_view identifier) const;
  // The positions of the entries that name that section, in ascending order.
  std::vector<std::size_t> Naming(std::string_view identifier) const;
  // Whether an entry is this very text, letter case aside: blanks around it count, as the user
  // typed them.
  bool HoldsIgnoringCase(std::string_view text) const;

  // The entries from the first that are still a things file's section names, shared with the
  // engine's view that listed them (AssignSections): the first SharedCount() entries are its
  // section lines in order. Nothing when there are none.
  const ini::SectionNameList* SharedNames() const { return sharedCount_ > 0 ? &*shared_ : nullptr; }
  std::size_t SharedCount() const { return sharedCount_; }

 private:
  static constexpr std::uint32_t kFree = 0;

  // Of the list's own entries, counted from the first after the shared ones.
  std::size_t Start(std::size_t own) const;
  std::size_t End(std::size_t own) const;
  void SetEnd(std::size_t own, std::size_t end);
  void PushEnd(std::size_t end);
  // The list's own names become the count names nameAt(i) gives, in order, room made for them
  // at once.
  template <class NameAt>
  void StoreNames(std::size_t count, NameAt nameAt);
  // The shared entries become entries of the list's own.
  void CopyShared();
  std::size_t Home(std::string_view key) const;
  void Place(std::size_t position, std::string_view key);
  void PlaceAt(std::size_t position, std::size_t home);
  void Reindex(std::size_t slotCount);
  // Calls visit(position) for each entry whose trimmed name folds to the same key as the given one.
  template <class Visit>
  void ForEachNaming(std::string_view identifier, Visit&& visit) const;

  // Entries below sharedCount_ are the sections' names; entry sharedCount_ + i is
  // names_[End(i - 1), End(i)), with End(-1) = 0. The ends are 32-bit while the names fit, 64-bit
  // from then on.
  std::optional<ini::SectionNameList> shared_;
  std::size_t sharedCount_ = 0;
  std::string names_;
  std::vector<std::uint32_t> ends32_;
  std::vector<std::uint64_t> ends64_;
  bool wideEnds_ = false;
  std::size_t count_ = 0;
  // Open addressing with linear probing over the trimmed, folded names of the list's own entries
  // (the shared ones are found through the engine's index): position + 1, kFree for a free slot.
  std::vector<std::uint32_t> slots_;
};

}  // namespace tolvek
