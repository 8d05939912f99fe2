// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingPicture.h"

#include <cstdio>

#include "model/PictureChunks.h"
#include "model/ThingCodec.h"
#include "model/ThingKeys.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {

ThingPicture PictureFromKeys(std::span<const KeyValue> keys) {
  ThingPicture picture;
  std::int32_t count = 0;
  // Each match overwrites the one before, so a repeated name would let its last value win: the
  // caller must pass each name once.
  for (const KeyValue& key : keys) {
    if (SameKey(key.name, kImageIdKey)) picture.imageId = IntegerOf(key.value).value_or(0);
    if (SameKey(key.name, kImageNumKey)) count = IntegerOf(key.value).value_or(0);
  }
  // Waits for the whole loop, since ImageID and ImageNum may stand anywhere among the keys. A
  // stock picture leaves bytes empty even if chunks are present.
  if (picture.imageId == 0) picture.bytes = JoinPictureChunks(keys, count);
  return picture;
}

std::string ShortHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // 16 digits and the closing zero; the format pads with zeros, so the width is fixed.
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
