#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvek::test {

// A GIF of the given size whose frames are each filled with one colour (frame i with colour
// i + 1 of a small palette; colour 0 is the background), every frame shown for delayCs
// hundredths of a second.
std::string SolidGif(int width, int height, int frames = 1, int delayCs = 10);

// The colour of frame i of SolidGif, as 0xRRGGBB.
std::uint32_t SolidGifColour(int frame);

struct CatalogueType {
  std::int32_t id;
  std::string rusName;
  bool forArt = true;
};

struct CatalogueRow {
  std::int32_t id;
  std::int32_t typeId;
  std::optional<std::string> image;  // null when absent
  std::int32_t left;
  std::int32_t top;
};

// Writes a catalogue as an SQLite 3 file with the tables ThingType and ArtImages.
void WriteCatalogue(const std::string& fileName, const std::vector<CatalogueType>& types,
                    const std::vector<CatalogueRow>& rows);

}  // namespace tolvek::test
