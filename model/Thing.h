// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/StatTable.h"

namespace tolvek {

// One thing as the editor knows it. Texts are the bytes of the things file (Windows-1251),
// never re-encoded on the way through; stats stay text, in stat order.
struct Thing {
  std::string Identifier;
  std::string Name;
  std::int32_t ID = 0;
  std::int32_t Type = 0;
  std::array<std::string, kStatCount> Stats;
  std::int32_t ImageID = 0;  // 0: a custom picture (or none), held in Picture
  std::string Picture;       // complete GIF data; empty: no picture

  friend bool operator==(const Thing&, const Thing&) = default;
};

// "Новая вещь" in Windows-1251: the name of a new thing and the default of a missing Name.
inline constexpr std::string_view kNewThingName = "\xCD\xEE\xE2\xE0\xFF \xE2\xE5\xF9\xFC";

}  // namespace tolvek
