#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ini/IniFile.h"

namespace tolvek {

// The IDs stored under "ID" in the sections of the listed things, kept up to date so that a fresh
// ID can be found without reading every listed thing again. Names are matched as the things file
// matches section names (trimmed, without regard to case); a listed thing without a section, or
// with an ID that is no integer, holds 0, as a read with the default 0 gives.
//
// A listed thing's ID is read the first time it is needed after the thing was listed or marked
// stale; every ID is read again, once, when the file's view was read anew (another program changed
// the file), so what Contains answers is always what reading each listed ID now would give.
class ListedThingIDs {
 public:
  // The listed things become exactly these (duplicates count once); nothing is read yet.
  void ListOnly(const std::vector<std::string>& identifiers);
  // Lists one more thing (nothing when it is listed already).
  void List(std::string_view identifier);
  void Unlist(std::string_view identifier);
  // This object's own write to the thing's section took the file's view from versionBefore (its
  // ViewVersion inside the write group, before the writes) to versionAfter: only that thing's ID
  // is read again at the next use. When the view had changed otherwise as well, every ID is.
  void NoteOwnWrite(std::string_view identifier, std::uint64_t versionBefore, std::uint64_t versionAfter);

  // Whether a listed thing holds this ID in the file's current view. Reads only what is stale, in
  // one view of the file; never writes.
  bool Contains(ini::IniFile& file, std::int32_t id);
  // How many distinct things are listed.
  std::size_t Count() const { return listedCount_; }

 private:
  enum class State : std::uint8_t { Unlisted, Stale, Known };
  static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

  // Entry i is the folded name names_[starts_[i], starts_[i + 1]); a few bytes per listed thing,
  // since a file may list a hundred thousand of them.
  std::string_view Name(std::size_t entry) const;
  std::size_t Find(std::string_view folded) const;
  std::size_t Add(std::string_view folded);
  void Rehash(std::size_t slotCount);
  void MarkStale(std::string_view identifier);
  void Forget(std::size_t entry);
  void Read(ini::IniFile& file, std::size_t entry);
  void Bring(ini::IniFile& file);

  std::string names_;
  std::vector<std::size_t> starts_{0};
  std::vector<std::int32_t> ids_;
  std::vector<State> states_;
  std::vector<std::uint32_t> slots_;    // open addressing: entry + 1, 0 for a free slot
  std::vector<std::int32_t> knownIds_;  // the IDs of the Known entries, sorted, repeats kept
  std::vector<std::size_t> stale_;      // entries to read at the next use
  std::size_t listedCount_ = 0;
  std::uint64_t viewVersion_ = 0;
  bool allStale_ = true;
};

}  // namespace tolvek
