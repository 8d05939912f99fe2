#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "catalogue/CatalogueEngine.h"

namespace tolvek {

// A Jet 4 (Access 2000-2003) catalogue read through mdbtools' libmdb, read only. libmdb has no
// SQL that can run the catalogue's queries and uses no indexes, so every read scans its table in
// storage order, which is the order the Jet engine answers these queries in, and keeps the rows
// that match. A file whose rows, pictures or table list come out shorter than the file itself
// says is reported as damaged rather than read in part.
class JetCatalogue final : public CatalogueEngine {
 public:
  // fileSize is the size found when the file was told apart; it must be whole pages.
  JetCatalogue(std::string fileName, std::uintmax_t fileSize);
  ~JetCatalogue() override;
  JetCatalogue(const JetCatalogue&) = delete;
  JetCatalogue& operator=(const JetCatalogue&) = delete;

  std::vector<TypeEntry> ThingTypesForArt() override;
  std::vector<StockPicture> PicturesOfType(std::int32_t typeId) override;
  std::vector<std::string> ImagesWithID(std::int32_t id) override;
  CatalogueTables AllRows() override;

  class Database;

 private:
  std::unique_ptr<Database> database_;
};

}  // namespace tolvek
