#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueEngine.h"

namespace tolvek {

Catalogue::Catalogue(std::string fileName) : fileName_(std::move(fileName)) {}

void Catalogue::ListThingTypes(std::vector<TypeEntry>& list) const {
  const std::vector<TypeEntry> rows = OpenCatalogueEngine(fileName_)->ThingTypesForArt();
  list.insert(list.end(), rows.begin(), rows.end());
}

std::vector<StockPicture> Catalogue::ListTypePictures(std::int32_t typeId) const {
  return OpenCatalogueEngine(fileName_)->PicturesOfType(typeId);
}

std::optional<std::string> Catalogue::PictureByID(std::int32_t id) const {
  std::vector<std::string> images = OpenCatalogueEngine(fileName_)->ImagesWithID(id);
  if (images.empty()) return std::nullopt;
  return std::move(images.front());
}

CatalogueTables ReadCatalogueTables(const std::string& fileName) { return OpenCatalogueEngine(fileName)->AllRows(); }

}  // namespace tolvek
