/*
 * Rebuilds a picture from a section's keys and describes it in a short line. A stock number wins
 * over chunks, so the hexadecimal text is decoded only when ImageID gives 0 and ImageNum is
 * positive.
 */
#include "sheet/ThingPicture.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "ini/HexChunks.h"
#include "model/PictureChunks.h"
#include "sheet/StoredText.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {

// Expects each name once: a second ImageID or ImageNum would override the first.
ThingPicture PictureFromKeys(std::span<const KeyValue> keys) {
  ThingPicture picture;
  std::int32_t count = 0;
  for (const KeyValue& key : keys) {
    if (SameKey(key.name, "ImageID")) picture.imageId = IntegerOf(key.value).value_or(0);
    if (SameKey(key.name, "ImageNum")) count = IntegerOf(key.value).value_or(0);
  }
  if (picture.imageId != 0 || count <= 0) return picture;
  std::vector<std::pair<std::int32_t, std::string_view>> chunks;
  // A second pass, since ImageNum may stand after the chunks it limits. With ImageNum 3 a chunk of
  // index 3 is left out, and a gap among lower indexes is skipped.
  for (const KeyValue& key : keys) {
    const auto index = PictureChunkIndex(key.name);
    if (index && *index < count) chunks.emplace_back(*index, key.value);
  }
  // Keys come first of each name already; "Image1" and "IMAGE1" are one name, so indexes are unique.
  std::sort(chunks.begin(), chunks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t hexSize = 0;
  for (const auto& chunk : chunks) hexSize += chunk.second.size();
  picture.bytes.reserve(hexSize / 2);
  for (const auto& chunk : chunks) ini::AppendBytesFromHex(chunk.second, picture.bytes);
  return picture;
}

std::string ShortHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and the
    // hash would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // Sixteen digits and the closing zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string PictureSummary(const ThingPicture& picture) {
  if (picture.imageId != 0) return "stock " + std::to_string(picture.imageId);
  if (picture.bytes.empty()) return "none";
  return "custom, " + std::to_string(picture.bytes.size()) + " bytes, " + ShortHash(picture.bytes);
}

}  // namespace tolvek::sheet
