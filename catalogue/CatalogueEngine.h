#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTables.h"

namespace tolvek {

// The largest Image value a catalogue may hand over; a larger one is taken for damage.
inline constexpr std::size_t kMaxCataloguePictureBytes = 64u * 1024u * 1024u;

// One database engine behind the catalogue. Each call is one complete read that answers plain
// rows in the engine's order, so an engine can as well live in another process.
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

// Opens the engine that the file's content calls for (Jet 4 or SQLite 3), whatever its name. Once a
// stop is requested through the token, the engine's read under way ends soon with an error.
std::unique_ptr<CatalogueEngine> OpenCatalogueEngine(const std::string& fileName, std::stop_token stop = {});

}  // namespace tolvek
