#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueEngine.h"
#include "catalogue/CatalogueFailure.h"

namespace tolvek {
namespace {

// Runs one read; once a stop has been requested, whatever it ended with is the cancellation.
template <typename Read>
auto StoppableRead(const std::string& fileName, const std::stop_token& stop, Read read) {
  if (stop.stop_requested()) throw CancelledRead(fileName);
  try {
    return read();
  } catch (const CatalogueError&) {
    if (stop.stop_requested()) throw CancelledRead(fileName);
    throw;
  }
}

}  // namespace

Catalogue::Catalogue(std::string fileName) : fileName_(std::move(fileName)) {}

Catalogue Catalogue::WithStopToken(std::stop_token stop) const {
  Catalogue stoppable(fileName_);
  stoppable.stop_ = std::move(stop);
  return stoppable;
}

void Catalogue::ListThingTypes(std::vector<TypeEntry>& list) const {
  const std::vector<TypeEntry> rows =
      StoppableRead(fileName_, stop_, [&] { return OpenCatalogueEngine(fileName_, stop_)->ThingTypesForArt(); });
  list.insert(list.end(), rows.begin(), rows.end());
}

std::vector<StockPicture> Catalogue::ListTypePictures(std::int32_t typeId) const {
  return StoppableRead(fileName_, stop_, [&] { return OpenCatalogueEngine(fileName_, stop_)->PicturesOfType(typeId); });
}

std::optional<std::string> Catalogue::PictureByID(std::int32_t id) const {
  std::vector<std::string> images =
      StoppableRead(fileName_, stop_, [&] { return OpenCatalogueEngine(fileName_, stop_)->ImagesWithID(id); });
  if (images.empty()) return std::nullopt;
  return std::move(images.front());
}

CatalogueTables ReadCatalogueTables(const std::string& fileName) { return OpenCatalogueEngine(fileName)->AllRows(); }

}  // namespace tolvek
