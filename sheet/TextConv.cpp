// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TextConv.h"

#include "model/ThingCodec.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingRows.h"
#include "sheet/ThingsDifference.h"

namespace tolvek::sheet {

std::string ReadableText(const FileSnapshot& snapshot) {
  std::string text;
  for (const SnapshotSection& section : snapshot.Sections()) {
    text += "[" + ShownValue(section.name) + "]\n";
    // Kept whole, since the chunks and the count that the loop leaves out are still needed for the
    // picture's summary.
    const std::vector<KeyValue> keys = KeyValuesOf(section);
    for (const KeyValue& key : keys) {
      if (!IsPictureChunkOrCount(key.name)) text += ShownValue(key.name) + "=" + ShownValue(key.value) + "\n";
    }
    // A custom picture whose bytes change thus alters one line, through its size or hash.
    text += "picture: " + PictureSummary(PictureFromKeys(keys)) + "\n\n";
  }
  return text;
}

}  // namespace tolvek::sheet
