// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "tools/demo-art/GifWriter.h"

namespace tolvek::art {

// Every picture of the demo is drawn in one fixed palette. Index 0 is transparent; index 1 is
// the outline; the rest come in ramps of four shades, darkest first.
inline constexpr std::uint8_t kClear = 0;
inline constexpr std::uint8_t kOutline = 1;

struct Ramp {
  std::uint8_t first;  // the darkest shade; the next three are mid, light and shine
  std::uint8_t Dark() const { return first; }
  std::uint8_t Mid() const { return static_cast<std::uint8_t>(first + 1); }
  std::uint8_t Light() const { return static_cast<std::uint8_t>(first + 2); }
  std::uint8_t Shine() const { return static_cast<std::uint8_t>(first + 3); }
};

inline constexpr Ramp kSteel{2};
inline constexpr Ramp kGold{6};
inline constexpr Ramp kBronze{10};
inline constexpr Ramp kWood{14};
inline constexpr Ramp kLeather{18};
inline constexpr Ramp kRuby{22};
inline constexpr Ramp kSapphire{26};
inline constexpr Ramp kEmerald{30};
inline constexpr Ramp kAmethyst{34};
inline constexpr Ramp kSkin{38};
inline constexpr Ramp kOrcSkin{42};
inline constexpr Ramp kDuskSkin{46};
inline constexpr Ramp kBlueCloth{50};
inline constexpr Ramp kRedCloth{54};
inline constexpr Ramp kGreenCloth{58};
inline constexpr Ramp kBrownHair{62};
inline constexpr Ramp kBlondHair{66};
inline constexpr Ramp kSilver{70};
inline constexpr Ramp kIron{74};
inline constexpr Ramp kBone{78};
inline constexpr Ramp kSky{82};

const std::vector<Rgb>& DemoPalette();

// Metals catch a glint; gems pulse.
bool IsMetal(std::uint8_t colour);
bool IsGem(std::uint8_t colour);
// One shade lighter within the colour's ramp (the shine stays); other colours unchanged.
std::uint8_t Lighter(std::uint8_t colour, int steps = 1);

}  // namespace tolvek::art
