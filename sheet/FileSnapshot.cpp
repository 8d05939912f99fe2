// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/FileSnapshot.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <unordered_map>

#include "ini/FoldedNames.h"
#include "ini/IniErrors.h"
#include "ini/SectionLines.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {

// Loads a file's bytes once and indexes its sections by name. Read and FromBytes both end in the
// constructor, which cuts the bytes into sections and fills the hash table that Find probes; keys
// are not indexed, so KeysOf and RawValueOf walk a section's lines at each call. Names, sections
// and raw values are views into the shared bytes and must not outlive them.
FileSnapshot FileSnapshot::Read(const std::string& fileName, Missing missing) {
  ini::CheckReadableFile(fileName);
  ini::FileContent content = ini::ReadWholeFile(fileName);
  if (!content.readable) throw ini::ReadError(fileName, {ini::ReadCause::Kind::System, EACCES});
  if (!content.identity.exists && missing == Missing::Refuse) {
    throw ini::ReadError(fileName, {ini::ReadCause::Kind::System, ENOENT});
  }
  FileSnapshot snapshot(std::move(content.bytes));
  snapshot.identity_ = content.identity;
  return snapshot;
}

std::pair<FileSnapshot, FileSnapshot> ReadSnapshots(const std::string& first, const std::string& second) {
  // If the first read throws, the future's destructor waits for the other thread, so `second`
  // stays valid for it, and the second file's error is dropped.
  auto secondRead = std::async(std::launch::async, [&second] { return FileSnapshot::Read(second); });
  FileSnapshot firstRead = FileSnapshot::Read(first);
  return {std::move(firstRead), secondRead.get()};
}

FileSnapshot FileSnapshot::FromBytes(std::string_view bytes) {
  auto owned = std::make_shared<ini::FileBytes>();
  owned->size = bytes.size();
  owned->data = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(owned->data.get(), bytes.data(), bytes.size());
  return FileSnapshot(std::move(owned));
}

// Every view made here points into bytes_, held on the heap, so the views stay valid when the
// snapshot is moved.
FileSnapshot::FileSnapshot(std::shared_ptr<const ini::FileBytes> bytes) : bytes_(std::move(bytes)) {
  const std::string_view all = bytes_->View();
  const std::vector<ini::FoundSectionLine> lines = ini::FindSectionLines(all);
  sections_.reserve(lines.size());
  sectionLines_.reserve(lines.size());
  // A power of two, so that a mask can stand for the remainder, and at least twice the number of
  // section lines, so that a free slot always ends a probe. Nine lines give 32 slots.
  std::size_t capacity = 16;
  while (capacity < 2 * lines.size()) capacity *= 2;
  slots_.assign(capacity, Slot{});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto start = static_cast<std::size_t>(lines[i].start);
    // A section ends at the next section line of whatever name, so the lines under an empty or
    // repeated name do not fall to the section before it.
    const std::size_t end = i + 1 < lines.size() ? static_cast<std::size_t>(lines[i + 1].start) : all.size();
    const std::string_view name = lines[i].name;
    sectionLines_.push_back(lines[i].start);
    if (name.empty()) continue;
    const std::uint32_t hash = ini::FoldedHash(name);
    std::size_t slot = hash & (capacity - 1);
    bool repeated = false;
    // Ends either at a free slot, which the new section takes, or with `repeated` set; in that
    // case `slot` has already moved on and is not used.
    for (; slots_[slot].section != 0 && !repeated; slot = (slot + 1) & (capacity - 1)) {
      repeated = slots_[slot].hash == hash && ini::FoldedEqual(sections_[slots_[slot].section - 1].name, name);
    }
    if (repeated) {
      duplicates_.push_back(name);
      continue;
    }
    slots_[slot] = {hash, static_cast<std::uint32_t>(sections_.size() + 1)};
    // The place counts all section lines, so it can run ahead of the index in sections_: after a
    // section "a" and one with an empty name, "b" has index 1 but place 2.
    sections_.push_back({name, all.substr(start, end - start), i});
  }
}

// The name is trimmed because the stored ones are. An empty name finds nothing, as the constructor
// leaves such sections out. The result points into sections_.
const SnapshotSection* FileSnapshot::Find(std::string_view name) const {
  const std::string_view trimmed = ini::TrimBlanks(name);
  const std::uint32_t hash = ini::FoldedHash(trimmed);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask; slots_[slot].section != 0; slot = (slot + 1) & mask) {
    const SnapshotSection& section = sections_[slots_[slot].section - 1];
    if (slots_[slot].hash == hash && ini::FoldedEqual(section.name, trimmed)) return &section;
  }
  return nullptr;
}

std::vector<SnapshotKey> KeysOf(const SnapshotSection& section) {
  // Earlier names are looked up by their folded hash: in a small open-addressed table while the
  // section has a thing's few dozen keys, in a map beyond that, so that no section costs more
  // than its length.
  constexpr std::size_t kSlots = 256;
  // Up to 128 keys go into the slots, which keeps half of them free and so ends every probe.
  constexpr std::size_t kSlotted = kSlots / 2;
  std::vector<SnapshotKey> keys;
  std::vector<std::uint64_t> hashes;
  std::array<std::uint32_t, kSlots> slots{};  // a key's index + 1, or 0 for an empty slot
  std::unordered_multimap<std::uint64_t, std::size_t> byHash;
  const auto seen = [&](const SnapshotKey& key, std::uint64_t hash) {
    if (keys.size() <= kSlotted) {
      for (std::size_t slot = hash & (kSlots - 1); slots[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
        const std::size_t index = slots[slot] - 1;
        // Equal hashes do not prove equal names, so the names are compared as well.
        if (hashes[index] == hash && SameKey(keys[index].name, key.name)) return true;
      }
      return false;
    }
    const auto [from, to] = byHash.equal_range(hash);
    for (auto at = from; at != to; ++at) {
      if (SameKey(keys[at->second].name, key.name)) return true;
    }
    return false;
  };
  ForEachKeyLine(section, [&](const SnapshotKey& key) {
    if (key.name.empty()) return;
    const std::uint64_t hash = FoldedHash(key.name);
    if (seen(key, hash)) return;
    keys.push_back(key);
    hashes.push_back(hash);
    if (keys.size() <= kSlotted) {
      std::size_t slot = hash & (kSlots - 1);
      while (slots[slot] != 0) slot = (slot + 1) & (kSlots - 1);
      slots[slot] = static_cast<std::uint32_t>(keys.size());
    } else if (keys.size() == kSlotted + 1) {
      // The 129th key moves all keys so far into the map, since from then on `seen` looks only
      // there.
      for (std::size_t i = 0; i < keys.size(); ++i) byHash.emplace(hashes[i], i);
    } else {
      byHash.emplace(hash, keys.size() - 1);
    }
  });
  return keys;
}

std::optional<std::string_view> RawValueOf(const SnapshotSection& section, std::string_view key) {
  std::optional<std::string_view> value;
  ForEachKeyLineWhile(section, [&](const SnapshotKey& line) {
    if (SameKey(line.name, key)) value = line.raw;
    // Goes on only while nothing is found, so the first key of that name wins, even when its value
    // is empty.
    return !value;
  });
  return value;
}

}  // namespace tolvek::sheet
