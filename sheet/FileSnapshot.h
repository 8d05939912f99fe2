#pragma once
// One version of a things file held whole in memory and read as the engine reads it: its
// sections, their keys and raw values. For reading many things at once (tables, differences,
// merges) without splitting every section into an indexed document.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  std::string folded;      // the name in the form in which names are compared
  std::string_view bytes;  // the section line and every line up to the next section line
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
  std::unordered_map<std::string, std::size_t> index_;
};

// Two files read at once, on two threads: what diff and merge compare. The first one's error is
// the one thrown when both fail.
std::pair<FileSnapshot, FileSnapshot> ReadSnapshots(const std::string& first, const std::string& second);

// Calls f(SnapshotKey) for every key line of the section in file order, duplicates included,
// until f returns false. Lines end as the engine ends them: at CR LF, at LF or at CR.
template <class F>
void ForEachKeyLineWhile(const SnapshotSection& section, F&& f) {
  constexpr std::ptrdiff_t kShortLine = 64;
  const char* p = section.bytes.data();
  const char* const end = p + section.bytes.size();
  const char* nextLf = nullptr;  // the next LF at or after the place it was searched from
  bool header = true;
  while (p < end) {
    // Short lines are walked byte by byte; a longer one (a picture chunk) is searched. The LF
    // search is made again only once passed, so a file without LF costs one search in all.
    const char* stop = p;
    const char* const walked = end - p > kShortLine ? p + kShortLine : end;
    while (stop < walked && *stop != '\n' && *stop != '\r') ++stop;
    if (stop == walked && walked != end) {
      if (nextLf == nullptr || nextLf < stop) {
        nextLf = static_cast<const char*>(std::memchr(stop, '\n', static_cast<std::size_t>(end - stop)));
        if (nextLf == nullptr) nextLf = end;
      }
      const void* cr = std::memchr(stop, '\r', static_cast<std::size_t>(nextLf - stop));
      stop = cr != nullptr ? static_cast<const char*>(cr) : nextLf;
    }
    const std::string_view line(p, static_cast<std::size_t>(stop - p));
    if (stop == end) {
      p = end;
    } else {
      p = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    if (header) {
      header = false;
      continue;
    }
    const ini::LineMeaning meaning = ini::MeaningOf(line);
    if (meaning.kind == ini::LineMeaning::Kind::Key && !f(SnapshotKey{meaning.name, meaning.value})) return;
  }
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
