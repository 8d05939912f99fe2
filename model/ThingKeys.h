// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace tolvek {

// The keys of a thing's section besides its 28 stats (whose keys are in the stat table) and its
// picture chunks Image0, Image1, ...
inline constexpr std::string_view kNameKey = "Name";
inline constexpr std::string_view kIdKey = "ID";
inline constexpr std::string_view kTypeKey = "Type";
// The catalogue ID of the thing's stock picture; 0 for a picture of its own, held in the chunks.
inline constexpr std::string_view kImageIdKey = "ImageID";
// How many picture chunks the section holds.
inline constexpr std::string_view kImageNumKey = "ImageNum";

}  // namespace tolvek
