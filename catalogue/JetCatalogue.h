// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/CatalogueEngine.h"
#include "catalogue/CatalogueFile.h"

namespace tolvek {

class JetDatabase;

// A Jet 3 or Jet 4 (Access 97 to 2003) catalogue read through mdbtools' libmdb, read only. libmdb
// has no SQL that can run the catalogue's queries and uses no indexes, so every read scans its
// table in storage order, which is the order the Jet engine answers these queries in, and keeps
// the rows that match. A file whose rows, pictures or table list come out shorter than the file
// itself says is reported as damaged rather than read in part.
//
// Jet 3 keeps its text in a code page that its header names: the catalogue reads it in that one,
// or in codePage when given, and refuses a code page it does not know and text that is no text
// of it, rather than answer names with characters changed.
class JetCatalogue final : public CatalogueEngine {
 public:
  // The file must be whole pages of the size that its version byte calls for (2048 bytes for
  // Jet 3, 4096 for Jet 4), its size as the file was when opened.
  JetCatalogue(std::string fileName, const CatalogueFile& file, std::optional<unsigned> codePage = std::nullopt);
  ~JetCatalogue() override;
  JetCatalogue(const JetCatalogue&) = delete;
  JetCatalogue& operator=(const JetCatalogue&) = delete;

  std::vector<TypeEntry> ThingTypesForArt() override;
  std::vector<StockPicture> PicturesOfType(std::int32_t typeId) override;
  std::vector<std::string> ImagesWithID(std::int32_t id) override;
  CatalogueTables AllRows() override;

 private:
  std::unique_ptr<JetDatabase> database_;
};

}  // namespace tolvek
