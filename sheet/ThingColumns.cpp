#include "sheet/ThingColumns.h"

#include "ini/Cp1251.h"
#include "model/PictureChunks.h"

namespace tolvek::sheet {
namespace {

std::array<ThingColumn, kColumnCount> MakeColumns() {
  std::array<ThingColumn, kColumnCount> columns{};
  columns[kIdentifierColumn] = {"Identifier", ColumnKind::Identifier};
  columns[kNameColumn] = {"Name", ColumnKind::Text};
  columns[kIdColumn] = {"ID", ColumnKind::Integer};
  columns[kTypeColumn] = {"Type", ColumnKind::Integer};
  for (std::size_t i = 0; i < kStatCount; ++i) columns[kFirstStatColumn + i] = {kStats[i].key, ColumnKind::Text};
  columns[kImageIdColumn] = {"ImageID", ColumnKind::Integer};
  return columns;
}

}  // namespace

const std::array<ThingColumn, kColumnCount>& ThingColumns() {
  static const std::array<ThingColumn, kColumnCount> columns = MakeColumns();
  return columns;
}

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ini::Cp1251Lower(static_cast<unsigned char>(a[i])) != ini::Cp1251Lower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::size_t> FindColumn(std::string_view name) {
  const auto& columns = ThingColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (SameKey(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

bool IsPictureChunkOrCount(std::string_view key) {
  return SameKey(key, "ImageNum") || PictureChunkIndex(key).has_value();
}

}  // namespace tolvek::sheet
