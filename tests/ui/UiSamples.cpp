#include "tests/ui/UiSamples.h"

#include <array>

#include "catalogue/SqliteCatalogueWriter.h"
#include "tools/demo-art/GifWriter.h"

namespace tolvek::test {
namespace {

constexpr std::array<std::uint32_t, 8> kColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                   0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

}  // namespace

std::uint32_t SolidGifColour(int frame) {
  return kColours[static_cast<std::size_t>(1 + frame % (static_cast<int>(kColours.size()) - 1))];
}

std::string SolidGif(int width, int height, int frames, int delayCs) {
  art::GifAnimation gif;
  gif.width = width;
  gif.height = height;
  for (std::uint32_t c : kColours) {
    gif.palette.push_back({static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c)});
  }
  for (int i = 0; i < frames; ++i) {
    const auto index = static_cast<std::uint8_t>(1 + i % (static_cast<int>(kColours.size()) - 1));
    gif.frames.push_back({std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), index), delayCs});
  }
  return art::EncodeGif(gif);
}

void WriteCatalogue(const std::string& fileName, const std::vector<CatalogueType>& types,
                    const std::vector<CatalogueRow>& rows) {
  CatalogueTables tables;
  for (const CatalogueType& t : types) tables.thingTypes.push_back({t.id, t.rusName, t.forArt});
  for (const CatalogueRow& r : rows) tables.artImages.push_back({r.id, r.typeId, r.image, r.left, r.top});
  WriteSqliteCatalogue(tables, fileName);
}

}  // namespace tolvek::test
