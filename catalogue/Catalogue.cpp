#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueEngine.h"

namespace tolvek {

Catalogue::Catalogue(std::string fileName) : fileName_(std::move(fileName)) {}

void Catalogue::ListThingTypes(std::vector<TypeEntry>& list) const {
  const std::vector<TypeEntry> rows = OpenCatalogueEngine(fileName_)->ThingTypesForArt();
  list.insert(list.end(), rows.begin(), rows.end());
}

void Catalogue::ListTypePictures(std::int32_t typeId, PictureRowReceiver& receiver) const {
  const std::vector<StockPicture> rows = ListTypePictures(typeId);
  receiver.RowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    receiver.Image(row, rows[i].Image);
    receiver.Left(row, rows[i].TolvekLeft);
    receiver.Top(row, rows[i].TolvekTop);
    receiver.ID(row, rows[i].ID);
  }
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
