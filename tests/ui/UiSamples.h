// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvek::test {

struct CatalogueType {
  std::int32_t id;
  std::string rusName;
  bool forArt = true;
};

struct CatalogueRow {
  std::int32_t id;
  std::int32_t typeId;
  std::optional<std::string> image;  // null when absent
  std::int32_t left;
  std::int32_t top;
};

// Writes a catalogue as an SQLite 3 file with the tables ThingType and ArtImages.
void WriteCatalogue(const std::string& fileName, const std::vector<CatalogueType>& types,
                    const std::vector<CatalogueRow>& rows);

}  // namespace tolvek::test
