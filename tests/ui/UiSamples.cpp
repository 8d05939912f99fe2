// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/UiSamples.h"

#include "catalogue/SqliteCatalogueWriter.h"

namespace tolvek::test {

// Copies sample types and image rows field by field, in the order given, into the catalogue's
// tables, then has WriteSqliteCatalogue write them to the named file in one call.
void WriteCatalogue(const std::string& fileName, const std::vector<CatalogueType>& types,
                    const std::vector<CatalogueRow>& rows) {
  CatalogueTables tables;
  for (const CatalogueType& t : types) tables.thingTypes.push_back({t.id, t.rusName, t.forArt});
  for (const CatalogueRow& r : rows) tables.artImages.push_back({r.id, r.typeId, r.image, r.left, r.top});
  WriteSqliteCatalogue(tables, fileName);
}

}  // namespace tolvek::test
