// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of the things table: one row per thing, the keys a thing's section holds for the
// editor, in the order in which the store writes them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/StatTable.h"

namespace tolvek::sheet {

enum class ColumnKind {
  Identifier,  // the section name, not a key
  Text,        // Name and the 28 stats: stored as typed, never parsed on the way through
  Integer,     // ID, Type and ImageID: the store writes them as decimal integers
};

struct ThingColumn {
  std::string_view name;  // the file key (and the table's column heading)
  ColumnKind kind;
};

// Identifier, Name, ID, Type, the 28 stats in stat order, ImageID.
inline constexpr std::size_t kColumnCount = 4 + kStatCount + 1;
inline constexpr std::size_t kIdentifierColumn = 0;
inline constexpr std::size_t kNameColumn = 1;
inline constexpr std::size_t kIdColumn = 2;
inline constexpr std::size_t kTypeColumn = 3;
inline constexpr std::size_t kFirstStatColumn = 4;
inline constexpr std::size_t kImageIdColumn = kFirstStatColumn + kStatCount;

const std::array<ThingColumn, kColumnCount>& ThingColumns();

// The column of that heading or key, letter case not distinguished (as the file's keys are not).
std::optional<std::size_t> FindColumn(std::string_view name);

// Whether two names are the same key: equal once folded as the things file folds them.
bool SameKey(std::string_view a, std::string_view b);

// A hash of the name in its folded form: names that are the same key hash alike.
std::uint64_t FoldedHash(std::string_view name);

}  // namespace tolvek::sheet
