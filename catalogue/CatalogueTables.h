// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CatalogueLimits.h"

namespace tolvek {

// One row of ThingType as stored, whatever its ForArt. A missing value is nullopt.
struct ThingTypeRow {
  std::int32_t ID = 0;
  std::optional<std::string> RusName;
  bool ForArt = false;  // what "ForArt=true" answers for the row in its own engine
  friend bool operator==(const ThingTypeRow&, const ThingTypeRow&) = default;
};

// One row of ArtImages as stored. A missing value is nullopt; a zero-length Image is "".
struct ArtImageRow {
  std::int32_t ID = 0;
  std::int32_t ThingType_ID = 0;
  std::optional<std::string> Image;
  std::optional<std::int32_t> TolvekLeft;
  std::optional<std::int32_t> TolvekTop;
  friend bool operator==(const ArtImageRow&, const ArtImageRow&) = default;
};

// Every row of the two catalogue tables, in the engine's order: what a copy of a catalogue holds.
struct CatalogueTables {
  std::vector<ThingTypeRow> thingTypes;
  std::vector<ArtImageRow> artImages;
  friend bool operator==(const CatalogueTables&, const CatalogueTables&) = default;
};

// Reads every row of a catalogue file of either kind, bounded as every catalogue read is;
// failures raise CatalogueError.
CatalogueTables ReadCatalogueTables(const std::string& fileName, const CatalogueReadOptions& options = {});

}  // namespace tolvek
