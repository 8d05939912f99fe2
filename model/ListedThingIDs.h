// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "ini/IniFile.h"
#include "model/ThingList.h"

namespace tolvek {

// The IDs stored under "ID" in the sections of the listed things (the entries of a ThingList),
// kept up to date so that a fresh ID can be found without reading every listed thing again. An
// entry without a section, or with an ID that is no integer, holds 0, as a read with the default
// 0 gives; duplicate entries hold the ID of the one section they name.
//
// Nothing is read before the first question: then every listed ID is read, once. After that an
// entry's ID is read again only when it was appended or marked stale by a write of this program,
// and every ID once more when the file's view was read anew (another program changed the file),
// so what Contains answers is always what reading each listed ID now would give.
//
// The caller tells it of every change of the list, with the list as it stands after the change.
class ListedThingIDs {
 public:
  // The list was replaced: nothing is known, nothing is read yet.
  void Reset();
  // An entry was appended at the end of the list.
  void Appended(const ThingList& list);
  // An entry was inserted at that position; those from there on moved down by one.
  void Inserted(std::size_t position);
  // The entry at that position was erased; those after it moved up by one.
  void Erased(std::size_t position);
  // This program's own write to the named section took the file's view from versionBefore (its
  // ViewVersion inside the write group, before the writes) to versionAfter: only the IDs of the
  // entries naming it are read again at the next use. When the view had changed otherwise as
  // well, every ID is.
  void NoteOwnWrite(const ThingList& list, std::string_view identifier, std::uint64_t versionBefore,
                    std::uint64_t versionAfter);

  // Whether a listed thing holds this ID in the file's current view. Reads only what is stale, in
  // one view of the file; never writes.
  bool Contains(ini::IniFile& file, const ThingList& list, std::int32_t id);

 private:
  enum class State : std::uint8_t { Stale, Known };

  // The IDs of the Known entries, repeats kept: a count of the 0s, and of the others a sorted
  // array and the few changes made since it was sorted, so that a write costs no move of the
  // whole array.
  class IdCounts {
   public:
    // The IDs other than 0, and how many 0s.
    void Assign(std::vector<std::int32_t> ids, std::size_t zeros);
    void Insert(std::int32_t id);
    void Remove(std::int32_t id);
    bool Holds(std::int32_t id) const;

   private:
    void Compact();
    std::vector<std::int32_t> sorted_;
    std::multiset<std::int32_t> added_;
    std::multiset<std::int32_t> removed_;  // each taken from sorted_
    std::size_t zeros_ = 0;
  };

  void MarkStale(std::size_t position);
  void Forget(std::size_t position);
  std::int32_t IdAt(std::size_t position) const { return ids_.empty() ? 0 : ids_[position]; }
  void Read(ini::IniFile& file, const ThingList& list, std::size_t position);
  void Known(std::size_t position, std::int32_t id);
  void Bring(ini::IniFile& file, const ThingList& list);

  // By list position, once something was read (allStale_ false); ids_ stays empty while every ID
  // read is 0, as in a file of things without IDs.
  std::vector<std::int32_t> ids_;
  std::vector<State> states_;
  IdCounts knownIds_;
  std::vector<std::size_t> stale_;  // positions to read at the next use
  std::uint64_t viewVersion_ = 0;
  bool allStale_ = true;
};

}  // namespace tolvek
