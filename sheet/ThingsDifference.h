// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What differs between two versions of a set of things, thing by thing and key by key, and its
// readable text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/FileSnapshot.h"
#include "sheet/ShownText.h"

namespace tolvek::sheet {

struct KeyChange {
  std::string key;                    // Windows-1251
  std::optional<std::string> before;  // values as readers see them, Windows-1251; nothing: absent
  std::optional<std::string> after;
};

struct ThingChange {
  enum class Kind { Added, Removed, Changed };
  Kind kind = Kind::Changed;
  std::string identifier;  // Windows-1251
  // Changed: the keys that differ, pictures aside. Added: every key of the new thing.
  std::vector<KeyChange> keys;
  // Picture summaries (UTF-8): both set when the picture changed; only `after` for an added thing.
  std::optional<std::string> pictureBefore;
  std::optional<std::string> pictureAfter;
};

struct ThingsDifference {
  std::vector<ThingChange> things;
  // How many things found in both versions stand elsewhere in the order of the second.
  std::size_t moved = 0;

  bool Same() const { return things.empty() && moved == 0; }
};

// Things are matched by identifier without regard to case; keys by name likewise. Values are
// compared as readers see them, so quotes and blanks that read the same are no difference.
// ImageID, ImageNum and the chunk keys are compared as one picture: its kind, size and bytes.
// Changed and removed things come in the order of `before`, added ones after them in the order
// of `after`.
ThingsDifference CompareSnapshots(const FileSnapshot& before, const FileSnapshot& after);

// One block per thing: "~ sword" with "    Force: 3 → 5", "    + Luck=2", "    - Spite=1" and
// "    picture: <before> → <after>"; "+ axe" with its keys; "- bow"; then one line for things
// that moved. Texts in UTF-8, control characters escaped.
std::string DifferenceText(const ThingsDifference& difference);

}  // namespace tolvek::sheet
