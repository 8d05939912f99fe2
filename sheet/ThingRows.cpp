#include "sheet/ThingRows.h"

#include <string>
#include <unordered_map>

#include "ini/Cp1251.h"
#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

constexpr std::size_t kLongestColumnName = 16;

// Folded column names, so that a key line costs one lookup without an allocation.
struct FoldedColumnIndex {
  std::array<std::string, kColumnCount> names;
  std::unordered_map<std::string_view, std::size_t> columns;
  FoldedColumnIndex() {
    for (std::size_t i = 1; i < kColumnCount; ++i) {
      names[i] = ini::FoldCase(ThingColumns()[i].name);
      columns.emplace(names[i], i);
    }
  }
};

const std::unordered_map<std::string_view, std::size_t>& FoldedColumns() {
  static const FoldedColumnIndex index;
  return index.columns;
}

std::optional<std::size_t> KeyColumn(std::string_view key) {
  if (key.size() > kLongestColumnName || key.empty()) return std::nullopt;
  char folded[kLongestColumnName];
  for (std::size_t i = 0; i < key.size(); ++i) {
    folded[i] = static_cast<char>(ini::Cp1251Lower(static_cast<unsigned char>(key[i])));
  }
  const auto& columns = FoldedColumns();
  const auto found = columns.find(std::string_view(folded, key.size()));
  if (found == columns.end()) return std::nullopt;
  return found->second;
}

}  // namespace

ThingRow RowOf(const SnapshotSection& section) {
  ThingRow row;
  row.section = &section;
  row.cells[kIdentifierColumn] = section.name;
  ForEachKeyLine(section, [&](const SnapshotKey& key) {
    const auto column = KeyColumn(key.name);
    if (column && !row.cells[*column]) row.cells[*column] = ini::Unquote(key.raw);
  });
  return row;
}

std::vector<ThingRow> RowsOf(const FileSnapshot& snapshot) {
  std::vector<ThingRow> rows;
  rows.reserve(snapshot.Sections().size());
  for (const SnapshotSection& section : snapshot.Sections()) rows.push_back(RowOf(section));
  return rows;
}

std::vector<KeyValue> KeyValuesOf(const SnapshotSection& section) {
  std::vector<KeyValue> values;
  for (const SnapshotKey& key : KeysOf(section)) values.push_back({key.name, ini::Unquote(key.raw)});
  return values;
}

ThingPicture PictureOf(const SnapshotSection& section) { return PictureFromKeys(KeyValuesOf(section)); }

}  // namespace tolvek::sheet
