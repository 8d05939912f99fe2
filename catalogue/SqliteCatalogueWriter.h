// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "catalogue/CatalogueTables.h"

namespace tolvek {

// Writes a new SQLite catalogue that holds the rows, in their order, so that the catalogue's
// reads answer them in that order:
//   ThingType(ID INT PRIMARY KEY, RusName TEXT, ForArt INTEGER)  -- ForArt 1 or 0
//   ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER)
// with indexes on ArtImages.ThingType_ID and ArtImages.ID. ThingType.ID is unique but not the
// rowid, which would order the types by ID. The rows go to a temporary file beside fileName that
// replaces it only when complete, so a failure leaves no half-written catalogue. Failures raise
// CatalogueError.
void WriteSqliteCatalogue(const CatalogueTables& tables, const std::string& fileName);

}  // namespace tolvek
