// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include <iterator>

#include "catalogue/CatalogueEngine.h"

namespace tolvek {

// Turns each question into one call on an engine opened just for it from the stored name and
// options, and destroyed when that statement ends.
Catalogue::Catalogue(std::string fileName, CatalogueReadOptions options)
    : fileName_(std::move(fileName)), options_(std::move(options)) {}

Catalogue Catalogue::WithCancel(std::stop_token cancel) const {
  // Works on a copy, so this catalogue keeps the token it had.
  CatalogueReadOptions options = options_;
  options.cancel = std::move(cancel);
  return Catalogue(fileName_, std::move(options));
}

void Catalogue::ListThingTypes(std::vector<TypeEntry>& list) const {
  // The rows go into a vector of their own first: if the engine throws, the caller's list is
  // untouched.
  std::vector<TypeEntry> rows = OpenCatalogueEngine(fileName_, options_)->ThingTypesForArt();
  list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

std::vector<StockPicture> Catalogue::ListTypePictures(std::int32_t typeId) const {
  return OpenCatalogueEngine(fileName_, options_)->PicturesOfType(typeId);
}

std::optional<std::string> Catalogue::PictureByID(std::int32_t id) const {
  std::vector<std::string> images = OpenCatalogueEngine(fileName_, options_)->ImagesWithID(id);
  // No row answers nothing, whereas a row whose image is empty answers an empty string.
  if (images.empty()) return std::nullopt;
  return std::move(images.front());
}

CatalogueTables ReadCatalogueTables(const std::string& fileName, const CatalogueReadOptions& options) {
  return OpenCatalogueEngine(fileName, options)->AllRows();
}

}  // namespace tolvek
