// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo-art/GifWriter.h"

namespace tolvek::art {

struct DemoType {
  std::int32_t id;
  bool forArt;
  std::string_view rusName;  // UTF-8
};

struct DemoPicture {
  std::int32_t id;
  std::int32_t typeId;
  std::string file;  // relative to the demo folder
  GifAnimation art;
  int left = 0;
  int top = 0;
};

// Catalogue IDs that the demo things refer to.
namespace demo_id {
inline constexpr std::int32_t kKnightSword = 501;
inline constexpr std::int32_t kWarAxe = 506;
inline constexpr std::int32_t kHunterDagger = 504;
inline constexpr std::int32_t kMorningStar = 511;
inline constexpr std::int32_t kChainmail = 202;
inline constexpr std::int32_t kLeatherJerkin = 203;
inline constexpr std::int32_t kVisorHelmet = 302;
inline constexpr std::int32_t kHornedHelmet = 304;
inline constexpr std::int32_t kRoundShield = 1201;
inline constexpr std::int32_t kRubyAmulet = 701;
inline constexpr std::int32_t kEmeraldAmulet = 703;
}  // namespace demo_id

const std::vector<DemoType>& DemoTypes();
// Every stock picture of the demo catalogue, drawn and laid out in the gallery box.
std::vector<DemoPicture> DemoPictures();

// Writes the pictures and the manifest that the catalogue tool builds db.mdb from:
// folder/pictures/*.gif and folder/catalogue.manifest.
void WriteDemoCatalogue(const std::filesystem::path& folder);

}  // namespace tolvek::art
