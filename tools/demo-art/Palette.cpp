// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/Palette.h"

#include <algorithm>

namespace tolvek::art {
namespace {

// Holds the demo's colours and the index arithmetic on them. Everything here relies on one layout:
// two single colours, then ramps of four shades in the order of the Ramp constants. The table,
// kRampCount and those constants must therefore change together. IsMetal and IsGem choose the
// pixels that Sparkling alters, and Lighter does the altering without leaving a ramp.
constexpr std::uint8_t kFirstRamp = 2;
// Together with the two single colours this makes 2 + 4 * 21 = 86 entries, the length of the table
// below.
constexpr std::uint8_t kRampCount = 21;

// The sum is an int, so it cannot wrap around. For kGold, which starts at 6, it accepts 6 to 9.
bool InRamp(std::uint8_t colour, Ramp ramp) { return colour >= ramp.first && colour < ramp.first + 4; }

}  // namespace

const std::vector<Rgb>& DemoPalette() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Pictures store indices only: moving a row would recolour them.
  static const std::vector<Rgb> palette = {
      {170, 194, 224}, {24, 20, 28},                                       // clear (window colour), outline
      {70, 78, 94},    {122, 132, 150}, {178, 188, 204}, {236, 242, 250},  // steel
      {112, 70, 12},   {176, 124, 22},  {232, 184, 46},  {255, 240, 150},  // gold
      {88, 48, 22},    {148, 88, 40},   {200, 132, 70},  {240, 190, 130},  // bronze
      {66, 38, 20},    {116, 70, 36},   {166, 108, 58},  {206, 152, 96},   // wood
      {76, 42, 28},    {126, 78, 48},   {172, 118, 78},  {210, 166, 120},  // leather
      {104, 0, 14},    {184, 22, 34},   {240, 74, 74},   {255, 178, 178},  // ruby
      {12, 22, 104},   {32, 72, 204},   {94, 152, 255},  {184, 222, 255},  // sapphire
      {0, 72, 22},     {22, 150, 52},   {92, 222, 112},  {196, 255, 204},  // emerald
      {62, 12, 84},    {122, 42, 164},  {182, 104, 232}, {232, 194, 255},  // amethyst
      {150, 88, 60},   {204, 142, 104}, {240, 190, 150}, {255, 222, 196},  // skin
      {36, 76, 28},    {78, 138, 50},   {128, 188, 80},  {176, 226, 122},  // orc skin
      {44, 34, 66},    {84, 70, 114},   {124, 108, 158}, {170, 156, 204},  // dusk skin
      {28, 44, 112},   {44, 72, 160},   {76, 110, 204},  {130, 160, 236},  // blue cloth
      {112, 20, 24},   {170, 36, 38},   {220, 70, 60},   {250, 130, 110},  // red cloth
      {22, 76, 40},    {40, 116, 62},   {70, 160, 90},   {124, 204, 136},  // green cloth
      {72, 40, 18},    {108, 64, 30},   {146, 94, 46},   {188, 132, 72},   // brown hair
      {160, 124, 40},  {214, 178, 72},  {240, 214, 116}, {255, 240, 176},  // blond hair
      {120, 124, 136}, {176, 180, 192}, {222, 226, 234}, {250, 252, 255},  // silver
      {36, 38, 46},    {62, 66, 78},    {94, 100, 114},  {136, 142, 158},  // iron
      {150, 138, 110}, {198, 188, 160}, {232, 224, 200}, {252, 248, 232},  // bone
      {30, 60, 120},   {50, 100, 170},  {90, 150, 210},  {160, 205, 240},  // sky
  };
  return palette;
}

// Sparkling asks this before IsGem. Wood, leather, bone and the cloth ramps are in neither group
// and stay as drawn.
bool IsMetal(std::uint8_t colour) {
  return InRamp(colour, kSteel) || InRamp(colour, kGold) || InRamp(colour, kBronze) || InRamp(colour, kSilver) ||
         InRamp(colour, kIron);
}

bool IsGem(std::uint8_t colour) {
  return InRamp(colour, kRuby) || InRamp(colour, kSapphire) || InRamp(colour, kEmerald) || InRamp(colour, kAmethyst);
}

std::uint8_t Lighter(std::uint8_t colour, int steps) {
  // The clear and outline colours belong to no ramp and come back unchanged, as does an index past
  // the last ramp.
  if (colour < kFirstRamp || colour >= kFirstRamp + 4 * kRampCount) return colour;
  // Integer division finds the start of the ramp. Colour 8 gives 2 + 6 / 4 * 4 = 6, so 8 plus 3
  // steps is held at 9. Negative steps darken, down to the first shade.
  const int first = kFirstRamp + (colour - kFirstRamp) / 4 * 4;
  return static_cast<std::uint8_t>(std::clamp(colour + steps, first, first + 3));
}

}  // namespace tolvek::art
