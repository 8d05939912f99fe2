// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingRows.h"

#include <array>
#include <string>

#include "ini/Cp1251.h"
#include "ini/IniText.h"
#include "sheet/InParts.h"

namespace tolvek::sheet {
namespace {

constexpr std::size_t kLongestColumnName = 16;
constexpr std::size_t kSlots = 128;  // a power of two, well above the number of columns

// Folded column names in an open-addressed table, so that a key line costs a few byte operations:
// this lookup runs for every key line of every thing a table reads.
class ColumnIndex {
 public:
  ColumnIndex() {
    for (unsigned byte = 0; byte < 256; ++byte) fold_[byte] = ini::Cp1251Lower(static_cast<unsigned char>(byte));
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      const std::string_view name = ThingColumns()[column].name;
      std::string& folded = names_[column];
      for (const char c : name) folded.push_back(static_cast<char>(fold_[static_cast<unsigned char>(c)]));
      std::size_t slot = Hash(folded) & (kSlots - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
      slots_[slot] = static_cast<unsigned char>(column);
    }
  }

  std::optional<std::size_t> Find(std::string_view key) const {
    if (key.empty() || key.size() > kLongestColumnName) return std::nullopt;
    char folded[kLongestColumnName];
    for (std::size_t i = 0; i < key.size(); ++i)
      folded[i] = static_cast<char>(fold_[static_cast<unsigned char>(key[i])]);
    const std::string_view asked(folded, key.size());
    for (std::size_t slot = Hash(asked) & (kSlots - 1); slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
      if (names_[slots_[slot]] == asked) return slots_[slot];
    }
    return std::nullopt;
  }

 private:
  static std::size_t Hash(std::string_view folded) {
    std::size_t hash = folded.size();
    for (const char c : folded) hash = hash * 31 + static_cast<unsigned char>(c);
    return hash;
  }

  std::array<unsigned char, 256> fold_{};
  std::array<std::string, kColumnCount> names_;
  std::array<unsigned char, kSlots> slots_{};  // a column, or 0 for an empty slot
};

std::optional<std::size_t> KeyColumn(std::string_view key) {
  static const ColumnIndex index;
  return index.Find(key);
}

}  // namespace

ThingRow RowOf(const SnapshotSection& section) {
  ThingRow row;
  row.section = &section;
  row.cells[kIdentifierColumn] = section.name;
  // Once every column is found, later lines (the picture's chunks, as the store writes a thing)
  // cannot change the row: the first of keys of the same name is the one read.
  std::size_t missing = kColumnCount - 1;
  ForEachKeyLineWhile(section, [&](const SnapshotKey& key) {
    const auto column = KeyColumn(key.name);
    if (column && !row.cells[*column]) {
      row.cells[*column] = ini::Unquote(key.raw);
      --missing;
    }
    return missing > 0;
  });
  return row;
}

std::vector<ThingRow> RowsOf(const FileSnapshot& snapshot) {
  const std::vector<SnapshotSection>& sections = snapshot.Sections();
  std::vector<ThingRow> rows(sections.size());
  InParts(sections.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; ++at) rows[at] = RowOf(sections[at]);
  });
  return rows;
}

std::vector<KeyValue> KeyValuesOf(const SnapshotSection& section) {
  std::vector<KeyValue> values;
  for (const SnapshotKey& key : KeysOf(section)) values.push_back({key.name, ini::Unquote(key.raw)});
  return values;
}

ThingPicture PictureOf(const SnapshotSection& section) { return PictureFromKeys(KeyValuesOf(section)); }

}  // namespace tolvek::sheet
