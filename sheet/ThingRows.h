// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things of a snapshot as rows of the things table: the cells as the file holds them.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "sheet/FileSnapshot.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingPicture.h"

namespace tolvek::sheet {

struct ThingRow {
  const SnapshotSection* section = nullptr;
  // Each column's value as readers see it (trimmed, quotes off), in Windows-1251; nothing when
  // the section lacks the key. The identifier column holds the section's name.
  std::array<std::optional<std::string_view>, kColumnCount> cells;
};

ThingRow RowOf(const SnapshotSection& section);

// One row per thing in file order (the first section of each name).
std::vector<ThingRow> RowsOf(const FileSnapshot& snapshot);

// The keys of the section as readers see them, values with their quotes off.
std::vector<KeyValue> KeyValuesOf(const SnapshotSection& section);

// The thing's picture as the store reads it.
ThingPicture PictureOf(const SnapshotSection& section);

}  // namespace tolvek::sheet
