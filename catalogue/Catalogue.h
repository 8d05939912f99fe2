// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CatalogueError.h"
#include "catalogue/CatalogueLimits.h"

namespace tolvek {

// One offered thing type: its display name (UTF-8) and its type ID.
struct TypeEntry {
  std::string RusName;
  std::int32_t ID = 0;
  friend bool operator==(const TypeEntry&, const TypeEntry&) = default;
};

// One stock picture: its catalogue ID, GIF bytes and the place of its tile in the gallery.
struct StockPicture {
  std::int32_t ID = 0;
  std::string Image;
  std::int32_t TolvekLeft = 0;
  std::int32_t TolvekTop = 0;
  friend bool operator==(const StockPicture&, const StockPicture&) = default;
};

// The read-only picture catalogue. The file (by default "db.mdb", relative to the current folder
// at each read) is a Jet 3 or Jet 4 (Access 97 to 2003) or SQLite 3 database, told apart by its
// content. Nothing is cached: every call opens, reads and closes. A read takes in all its rows
// before it hands over the first, so a read that fails hands over nothing. A file that holds less
// than it says it holds (cut short, say) fails rather than answering fewer rows or a shorter
// picture.
//
// Every read is bounded (catalogue/CatalogueLimits.h): it fails with a CatalogueError naming the
// file and the limit when it runs past its deadline (kCatalogueTimeLimit, or the options' shorter
// one), when it is cancelled through the options' stop token, or when it would answer more rows
// or picture bytes than a read may. A Catalogue holds no state that a read changes, and the reads
// use no Qt: one may run on any thread, several at once on different threads.
class Catalogue {
 public:
  explicit Catalogue(std::string fileName = "db.mdb", CatalogueReadOptions options = {});
  const std::string& FileName() const { return fileName_; }
  const CatalogueReadOptions& Options() const { return options_; }
  // The same catalogue whose reads end, cancelled, once a stop is requested through the token.
  Catalogue WithCancel(std::stop_token cancel) const;

  // Appends the types whose ForArt is true, in the engine's row order.
  void ListThingTypes(std::vector<TypeEntry>& list) const;
  // The pictures of the type, in the engine's row order.
  std::vector<StockPicture> ListTypePictures(std::int32_t typeId) const;
  // The Image bytes of the first row with that ID, or nothing when no row has it.
  std::optional<std::string> PictureByID(std::int32_t id) const;

 private:
  std::string fileName_;
  CatalogueReadOptions options_;
};

}  // namespace tolvek
