// SPDX-License-Identifier: GPL-3.0-or-later
// The Jet catalogue engine on any file, as the editor reads it: through the helper process, whose
// crashes inside libmdb must come back as CatalogueError. Every read ends, with rows or with
// CatalogueError, and the process that asked never goes down.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/JetReaderProcess.h"
#include "fuzz/CatalogueReads.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek;
  static const std::string path = fuzz::ScratchFile("db.mdb");
  fuzz::WriteScratchFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  JetReaderProcess engine(path);
  fuzz::ExerciseCatalogueEngine(engine);
  return 0;
}
