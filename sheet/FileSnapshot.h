// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One version of a things file held whole in memory and read as the engine reads it: its
// sections, their keys and raw values. For reading many things at once (tables, differences,
// merges) without splitting every section into an indexed document.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ini/Bytes.h"
#include "ini/DurableFile.h"
#include "ini/IniText.h"

namespace tolvek::sheet {

// A key line as readers see it: the name trimmed, the value trimmed with its quotes still on.
struct SnapshotKey {
  std::string_view name;
  std::string_view raw;
};

struct SnapshotSection {
  std::string_view name;   // as the section line has it, trimmed
  std::string_view bytes;  // the section line and every line up to the next section line
  // Among the file's section lines, counted from 0, the empty name and duplicates included: the
  // place ini::IniFile::SectionPlace gives.
  std::size_t place = 0;
};

// Reads follow the engine's rules: the first of sections of the same name is the one read, and
// within it the first of keys of the same name; names match without regard to case; the lines
// before the first section and a section named "" belong to no thing.
class FileSnapshot {
 public:
  enum class Missing { Refuse, ReadAsEmpty };

  // Throws ini::ReadError ("Unable to read <name>: <reason>") when the file is not a readable
  // regular file, and when it does not exist unless `missing` says to read it as empty. Never
  // waits on a FIFO or a device.
  static FileSnapshot Read(const std::string& fileName, Missing missing = Missing::Refuse);
  static FileSnapshot FromBytes(std::string_view bytes);

  // The first section of every name, in file order.
  const std::vector<SnapshotSection>& Sections() const { return sections_; }
  // The names of later sections that repeat an earlier name (never read), in file order.
  const std::vector<std::string_view>& Duplicates() const { return duplicates_; }
  const SnapshotSection* Find(std::string_view name) const;
  // The identity of the version read; exists is false for a missing file read as empty.
  const ini::FileIdentity& Identity() const { return identity_; }
  std::string_view Bytes() const { return bytes_->View(); }
  // The version read, for an engine that goes on to write the file without reading it again.
  ini::FileContent Content() const { return {bytes_, identity_, true, sectionLines_}; }

 private:
  explicit FileSnapshot(std::shared_ptr<const ini::FileBytes> bytes);

  std::shared_ptr<const ini::FileBytes> bytes_;
  ini::FileIdentity identity_;
  std::vector<SnapshotSection> sections_;
  std::vector<std::string_view> duplicates_;
  std::vector<std::uint64_t> sectionLines_;  // every section line, the empty name and duplicates too
  // The sections by their names' folded hash, open addressing at most half full: a slot holds a
  // hash and the section's index + 1, or 0 there when free. No copy of any name is made.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t section = 0;
  };
  std::vector<Slot> slots_;
};

// Two files read at once, on two threads: what diff and merge compare. The first one's error is
// the one thrown when both fail.
std::pair<FileSnapshot, FileSnapshot> ReadSnapshots(const std::string& first, const std::string& second);

// Calls f(SnapshotKey) for every key line of the section in file order, duplicates included,
// until f returns false: the engine's own walk of key lines.
template <class F>
void ForEachKeyLineWhile(const SnapshotSection& section, F&& f) {
  ini::ForEachKeyLineUntil(section.bytes, [&](std::string_view name, std::string_view raw) {
    return f(SnapshotKey{name, raw});
  });
}

// Calls f(SnapshotKey) for every key line of the section in file order, duplicates included.
template <class F>
void ForEachKeyLine(const SnapshotSection& section, F&& f) {
  ForEachKeyLineWhile(section, [&](const SnapshotKey& key) {
    f(key);
    return true;
  });
}

// The keys as readers see them: the first of each name, in file order, the empty name left out.
std::vector<SnapshotKey> KeysOf(const SnapshotSection& section);

// The raw value of the first key of that name; nothing when the section lacks it.
std::optional<std::string_view> RawValueOf(const SnapshotSection& section, std::string_view key);

}  // namespace tolvek::sheet
