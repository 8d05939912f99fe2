#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueEngine.h"

namespace tolvek {

// A Jet 4 catalogue read by the helper program tolvek-jet-reader, one process per read. libmdb
// crashes on some damaged files; in a process of its own such a crash cannot take the editor
// down, and becomes a CatalogueError naming the file. The helper's answer comes back over a pipe.
class JetReaderProcess final : public CatalogueEngine {
 public:
  // The longest a read may take before the helper is taken for hanging and stopped.
  static constexpr int kTimeLimitSeconds = 60;

  explicit JetReaderProcess(std::string fileName);

  std::vector<TypeEntry> ThingTypesForArt() override;
  std::vector<StockPicture> PicturesOfType(std::int32_t typeId) override;
  std::vector<std::string> ImagesWithID(std::int32_t id) override;
  CatalogueTables AllRows() override;

 private:
  std::string Run(std::string_view read, std::optional<std::int32_t> number) const;

  std::string fileName_;
};

// The helper: tolvek-jet-reader beside the running program, else where the build put it.
std::string JetReaderProgram();

}  // namespace tolvek
