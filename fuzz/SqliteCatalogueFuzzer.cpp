// SPDX-License-Identifier: GPL-3.0-or-later
// The SQLite catalogue engine on any file: every read ends, with rows or with CatalogueError.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/SqliteCatalogue.h"
#include "fuzz/CatalogueReads.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const std::string path = fuzz::ScratchFile("db.sqlite");
  fuzz::WriteScratchFile(path, bytes);
  try {
    SqliteCatalogue engine(path, bytes.substr(0, SqliteCatalogue::kHeaderBytes), size);
    fuzz::ExerciseCatalogueEngine(engine);
  } catch (const CatalogueError&) {
  }
  return 0;
}
