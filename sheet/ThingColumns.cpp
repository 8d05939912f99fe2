// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingColumns.h"

#include "ini/Cp1251.h"
#include "model/ThingCodec.h"

namespace tolvek::sheet {
namespace {

std::array<ThingColumn, kColumnCount> MakeColumns() {
  std::array<ThingColumn, kColumnCount> columns{};
  columns[kIdentifierColumn] = {"Identifier", ColumnKind::Identifier};
  // The keys in store order, each a column.
  for (std::size_t i = 0; i < kStoredKeyCount; ++i) columns[kNameColumn + i] = {StoreOrder()[i], ColumnKind::Text};
  // Must follow the loop, which sets each column it fills to Text and would undo these kinds.
  for (const std::size_t integer : {kIdColumn, kTypeColumn, kImageIdColumn})
    columns[integer].kind = ColumnKind::Integer;
  return columns;
}

// The lower-case partner of every byte, as the things file folds names.
const std::array<unsigned char, 256>& FoldTable() {
  // Built once, on the first call; later folds are plain array reads.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> folded{};
    for (unsigned byte = 0; byte < 256; ++byte) folded[byte] = ini::Cp1251Lower(static_cast<unsigned char>(byte));
    return folded;
  }();
  return table;
}

}  // namespace

const std::array<ThingColumn, kColumnCount>& ThingColumns() {
  static const std::array<ThingColumn, kColumnCount> columns = MakeColumns();
  return columns;
}

// Folding maps one byte to one byte, so names of different lengths cannot match. The casts keep
// bytes above 127 from becoming negative indexes where char is signed.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& fold = FoldTable();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

// Uses the same fold table as SameKey; with another, equal keys could hash apart. Different names
// may still share a hash, so a match needs SameKey to confirm it.
std::uint64_t FoldedHash(std::string_view name) {
  const auto& fold = FoldTable();
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash ^= fold[static_cast<unsigned char>(c)];
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Column 0 is a valid answer: "identifier" gives 0, so test whether the optional holds a value,
// not the number.
std::optional<std::size_t> FindColumn(std::string_view name) {
  const auto& columns = ThingColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (SameKey(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

}  // namespace tolvek::sheet
