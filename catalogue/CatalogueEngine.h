// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLimits.h"
#include "catalogue/CatalogueTables.h"

namespace tolvek {

// One database engine behind the catalogue. Each call is one complete read that answers plain
// rows in the engine's order, so an engine can as well live in another process. Each call is
// bounded by the options the engine was opened with: its deadline and cancellation run from the
// call's start, and its rows and bytes are capped (catalogue/CatalogueLimits.h).
class CatalogueEngine {
 public:
  virtual ~CatalogueEngine() = default;
  // The rows of "SELECT * FROM ThingType WHERE ForArt=true".
  virtual std::vector<TypeEntry> ThingTypesForArt() = 0;
  // The rows of "SELECT * FROM ArtImages WHERE ThingType_ID=" + typeId.
  virtual std::vector<StockPicture> PicturesOfType(std::int32_t typeId) = 0;
  // The Image values of the rows of "SELECT * FROM ArtImages WHERE ID=" + id.
  virtual std::vector<std::string> ImagesWithID(std::int32_t id) = 0;
  // Every row of both tables.
  virtual CatalogueTables AllRows() = 0;
};

// Opens the engine that the file's content calls for (Jet 3, Jet 4 or SQLite 3), whatever its name.
std::unique_ptr<CatalogueEngine> OpenCatalogueEngine(const std::string& fileName,
                                                     const CatalogueReadOptions& options = {});

}  // namespace tolvek
