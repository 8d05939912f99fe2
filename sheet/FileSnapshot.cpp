#include "sheet/FileSnapshot.h"

#include <cstring>
#include <unordered_set>

#include "ini/IniErrors.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {

FileSnapshot FileSnapshot::Read(const std::string& fileName, Missing missing) {
  ini::CheckReadableFile(fileName);
  ini::FileContent content = ini::ReadWholeFile(fileName);
  if (!content.readable) throw ini::ReadError("Unable to read " + fileName + ": " + std::strerror(EACCES));
  if (!content.identity.exists && missing == Missing::Refuse) {
    throw ini::ReadError("Unable to read " + fileName + ": " + std::strerror(ENOENT));
  }
  FileSnapshot snapshot(std::move(content.bytes));
  snapshot.identity_ = content.identity;
  return snapshot;
}

FileSnapshot FileSnapshot::FromBytes(std::string_view bytes) {
  auto owned = std::make_shared<ini::FileBytes>();
  owned->size = bytes.size();
  owned->data = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  if (!bytes.empty()) std::memcpy(owned->data.get(), bytes.data(), bytes.size());
  return FileSnapshot(std::move(owned));
}

FileSnapshot::FileSnapshot(std::shared_ptr<const ini::FileBytes> bytes) : bytes_(std::move(bytes)) {
  const std::string_view all = bytes_->View();
  std::vector<std::pair<std::size_t, std::string_view>> starts;
  ini::ForEachSectionLine(all, [&](std::size_t lineStart, std::string_view name) { starts.emplace_back(lineStart, name); });
  sections_.reserve(starts.size());
  index_.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const auto [start, name] = starts[i];
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : all.size();
    if (name.empty()) continue;
    SnapshotSection section{name, ini::FoldCase(name), all.substr(start, end - start)};
    if (!index_.try_emplace(section.folded, sections_.size()).second) {
      duplicates_.push_back(name);
      continue;
    }
    sections_.push_back(std::move(section));
  }
}

const SnapshotSection* FileSnapshot::Find(std::string_view name) const {
  const auto found = index_.find(ini::FoldCase(ini::TrimBlanks(name)));
  return found == index_.end() ? nullptr : &sections_[found->second];
}

std::vector<SnapshotKey> KeysOf(const SnapshotSection& section) {
  std::vector<SnapshotKey> keys;
  std::unordered_set<std::string> seen;
  ForEachKeyLine(section, [&](const SnapshotKey& key) {
    if (key.name.empty()) return;
    if (seen.insert(ini::FoldCase(key.name)).second) keys.push_back(key);
  });
  return keys;
}

std::optional<std::string_view> RawValueOf(const SnapshotSection& section, std::string_view key) {
  std::optional<std::string_view> value;
  ForEachKeyLine(section, [&](const SnapshotKey& line) {
    if (!value && SameKey(line.name, key)) value = line.raw;
  });
  return value;
}

}  // namespace tolvek::sheet
