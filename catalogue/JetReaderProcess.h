// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEngine.h"

namespace tolvek {

// A Jet 3 or Jet 4 catalogue read by the helper program tolvek-jet-reader, one process per read. libmdb
// crashes on some damaged files; in a process of its own such a crash cannot take the editor
// down, and becomes a CatalogueError naming the file. The helper's answer comes back over a pipe.
// A helper that outlives the read's deadline (kCatalogueTimeLimit, or the options' shorter one)
// is taken for hanging and killed, and so is one whose read is cancelled, at once.
class JetReaderProcess final : public CatalogueEngine {
 public:
  explicit JetReaderProcess(std::string fileName, CatalogueReadOptions options = {});

  std::vector<TypeEntry> ThingTypesForArt() override;
  std::vector<StockPicture> PicturesOfType(std::int32_t typeId) override;
  std::vector<std::string> ImagesWithID(std::int32_t id) override;
  CatalogueTables AllRows() override;

 private:
  std::string Run(std::string_view read, std::optional<std::int32_t> number) const;

  std::string fileName_;
  CatalogueReadOptions options_;
};

// Where the helper is looked for, in this order, and nowhere else (not the current folder, not
// PATH): the running program's own folder, then the installed helpers' folder compiled in
// (libexec/tolvek under the install prefix).
std::vector<std::string> JetReaderPlaces();
// The first of those places that holds an executable regular file; nothing when none does.
std::optional<std::string> JetReaderProgram();

}  // namespace tolvek
