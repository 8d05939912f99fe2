// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/CatalogueEngine.h"

struct sqlite3;

namespace tolvek {

// An SQLite 3 catalogue, opened read only and immutable (no extensions, untrusted schema, no views
// or triggers; ThingType and ArtImages must be tables that hold their rows): nothing
// is ever written beside the file, not even in a write-ahead-log database, and a database whose
// last changes still wait beside it (in -wal or -journal) is refused rather than read stale. The
// file's name is a name, whatever it holds ("file:", "?", "%"). It
// runs the catalogue's query texts as they stand, except that the number is bound as a parameter,
// which selects the same rows, and that ArtImages is scanned rather than searched through an
// index: a damaged index would silently answer fewer rows. ThingType.ForArt holds 1 for true.
// SQLite looks at the read's deadline every few thousand steps, so a read that would not end
// (a generated column that takes long on every row, a huge table) fails with the deadline's error.
// SQLite does not notice a damaged table whose tree leads to one page from many places and answers
// that page's rows once for each; such a read fails once its names and pictures pass what the file
// could hold (kMaxAnsweredBytesPerFileByte), which costs nothing, where a check of the whole file
// on every read would cost as much again as the read.
class SqliteCatalogue final : public CatalogueEngine {
 public:
  static constexpr std::size_t kHeaderBytes = 100;

  // header holds the file's first kHeaderBytes (fewer if it is shorter), fileSize its size.
  SqliteCatalogue(std::string fileName, std::string_view header, std::uintmax_t fileSize,
                  CatalogueReadOptions options = {});
  ~SqliteCatalogue() override;
  SqliteCatalogue(const SqliteCatalogue&) = delete;
  SqliteCatalogue& operator=(const SqliteCatalogue&) = delete;

  std::vector<TypeEntry> ThingTypesForArt() override;
  std::vector<StockPicture> PicturesOfType(std::int32_t typeId) override;
  std::vector<std::string> ImagesWithID(std::int32_t id) override;
  CatalogueTables AllRows() override;

 private:
  std::string fileName_;
  std::uintmax_t fileSize_;
  CatalogueReadOptions options_;
  sqlite3* db_ = nullptr;
};

}  // namespace tolvek
