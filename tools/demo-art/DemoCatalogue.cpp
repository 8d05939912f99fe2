// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/DemoCatalogue.h"

#include <fstream>
#include <functional>
#include <stdexcept>

#include "tools/demo-art/ArtFiles.h"
#include "tools/demo-art/Effects.h"
#include "tools/demo-art/GalleryLayout.h"
#include "tools/demo-art/ThingArt.h"

namespace tolvek::art {
namespace {

// Builds a demo catalogue on disk from a fixed table of drawings. Each table row is drawn and
// animated, and its size goes to the gallery layout, which supplies the position. The writer then
// saves each animation as a checked GIF and lists types and pictures in a text manifest, which it
// writes last. The type numbers here tie the parts together: the table rows, the type list and the
// layout tiles all use them.
constexpr std::int32_t kWeapons = 5;
constexpr std::int32_t kArmour = 2;
constexpr std::int32_t kHelmets = 3;
constexpr std::int32_t kShields = 12;
constexpr std::int32_t kAmulets = 7;
constexpr std::int32_t kRings = 4;

// One row of the picture table. To add a picture, give it an unused id, one of the type numbers
// above and a name of its own.
struct Entry {
  std::int32_t id;
  std::int32_t typeId;
  // Becomes the file name, as in pictures/sword-knight.gif, so two rows with the same name would
  // overwrite each other's picture.
  const char* name;
  // Held as a function so that building the table draws nothing; the canvas is made when
  // DemoPictures calls it.
  std::function<Canvas()> draw;
};

// Builds a new table on each call. The row order carries through to the tiles given to the layout
// and to the manifest's picture lines. Rows that the demo things refer to take their id from
// demo_id, so both sides keep the same number.
std::vector<Entry> Entries() {
  using S = ShieldStyle;
  using E = ShieldEmblem;
  using H = HelmetStyle;
  using A = ArmourStyle;
  using P = PendantStyle;
  // clang-format off
  return {
      {demo_id::kKnightSword, kWeapons, "sword-knight", [] { return Sword(20, 72, 3, {kSteel, kGold, kRuby, kLeather}); }},
      {502, kWeapons, "sword-royal", [] { return Sword(20, 64, 3, {kGold, kSilver, kSapphire, kBlueCloth}); }},
      {503, kWeapons, "sword-broad", [] { return Sword(24, 80, 4, {kIron, kBronze, kEmerald, kLeather}); }},
      {demo_id::kHunterDagger, kWeapons, "dagger-hunter", [] { return Sword(16, 40, 2, {kSteel, kBronze, kAmethyst, kWood}); }},
      {505, kWeapons, "dagger-silver", [] { return Sword(16, 44, 2, {kSilver, kGold, kSapphire, kLeather}); }},
      {demo_id::kWarAxe, kWeapons, "axe-war", [] { return Axe(56, false, {kSteel, kBronze, kRuby, kWood}); }},
      {507, kWeapons, "axe-double", [] { return Axe(60, true, {kIron, kGold, kEmerald, kWood}); }},
      {508, kWeapons, "axe-bronze", [] { return Axe(52, false, {kBronze, kIron, kSapphire, kWood}); }},
      {509, kWeapons, "bow-long", [] { return Bow(72, false, {kGold, kGold, kEmerald, kWood}); }},
      {510, kWeapons, "bow-recurve", [] { return Bow(64, true, {kSilver, kSilver, kRuby, kLeather}); }},
      {demo_id::kMorningStar, kWeapons, "mace-morning-star", [] { return Mace(56, false, {kIron, kSteel, kRuby, kWood}); }},
      {512, kWeapons, "mace-flanged", [] { return Mace(52, true, {kSteel, kGold, kSapphire, kLeather}); }},
      {513, kWeapons, "spear", [] { return Spear(96, {kSteel, kBronze, kRuby, kWood}); }},
      {514, kWeapons, "spear-elven", [] { return Spear(88, {kSilver, kGold, kEmerald, kWood}); }},
      {515, kWeapons, "staff-amethyst", [] { return Staff(80, {kGold, kGold, kAmethyst, kWood}); }},
      {516, kWeapons, "staff-sapphire", [] { return Staff(72, {kSilver, kSilver, kSapphire, kWood}); }},

      {201, kArmour, "armour-plate", [] { return Cuirass(A::Plate, {kSteel, kGold, kRuby, kLeather}); }},
      {demo_id::kChainmail, kArmour, "armour-chainmail", [] { return Cuirass(A::Chainmail, {kSteel, kIron, kSapphire, kLeather}); }},
      {demo_id::kLeatherJerkin, kArmour, "armour-leather", [] { return Cuirass(A::Leather, {kLeather, kBronze, kEmerald, kWood}); }},
      {204, kArmour, "armour-golden", [] { return Cuirass(A::Plate, {kGold, kSilver, kSapphire, kRedCloth}); }},
      {205, kArmour, "armour-robe", [] { return Cuirass(A::Robe, {kBlueCloth, kGold, kAmethyst, kGold}); }},
      {206, kArmour, "armour-iron", [] { return Cuirass(A::Plate, {kIron, kBronze, kRuby, kLeather}); }},
      {207, kArmour, "armour-elven-mail", [] { return Cuirass(A::Chainmail, {kSilver, kGold, kEmerald, kGreenCloth}); }},

      {301, kHelmets, "helmet-open", [] { return Helmet(H::Open, {kSteel, kGold, kRuby, kLeather}); }},
      {demo_id::kVisorHelmet, kHelmets, "helmet-visor", [] { return Helmet(H::Visor, {kIron, kSteel, kSapphire, kLeather}); }},
      {303, kHelmets, "helmet-nasal", [] { return Helmet(H::Nasal, {kBronze, kIron, kEmerald, kLeather}); }},
      {demo_id::kHornedHelmet, kHelmets, "helmet-horned", [] { return Helmet(H::Horned, {kIron, kBronze, kRuby, kLeather}); }},
      {305, kHelmets, "helmet-plumed", [] { return Helmet(H::Plumed, {kGold, kSilver, kSapphire, kLeather}); }},
      {306, kHelmets, "helmet-golden-visor", [] { return Helmet(H::Visor, {kGold, kBronze, kRuby, kLeather}); }},
      {307, kHelmets, "helmet-silver", [] { return Helmet(H::Open, {kSilver, kGold, kAmethyst, kLeather}); }},

      {demo_id::kRoundShield, kShields, "shield-round", [] { return Shield(S::Round, E::Boss, {kWood, kIron, kRuby, kLeather}); }},
      {1202, kShields, "shield-crusader", [] { return Shield(S::Heater, E::Cross, {kBlueCloth, kSilver, kRuby, kLeather}); }},
      {1203, kShields, "shield-kite", [] { return Shield(S::Kite, E::Chevron, {kRedCloth, kGold, kSapphire, kLeather}); }},
      {1204, kShields, "shield-steel", [] { return Shield(S::Heater, E::Gem, {kSteel, kGold, kEmerald, kLeather}); }},
      {1205, kShields, "shield-bronze", [] { return Shield(S::Round, E::Cross, {kBronze, kGold, kAmethyst, kLeather}); }},
      {1206, kShields, "shield-iron-kite", [] { return Shield(S::Kite, E::Boss, {kIron, kSteel, kRuby, kLeather}); }},
      {1207, kShields, "shield-forest", [] { return Shield(S::Heater, E::Chevron, {kGreenCloth, kGold, kRuby, kLeather}); }},

      {demo_id::kRubyAmulet, kAmulets, "amulet-ruby", [] { return Amulet(P::Disc, {kGold, kGold, kRuby, kGold}); }},
      {702, kAmulets, "amulet-sapphire", [] { return Amulet(P::Diamond, {kSilver, kSilver, kSapphire, kSilver}); }},
      {demo_id::kEmeraldAmulet, kAmulets, "amulet-emerald", [] { return Amulet(P::Drop, {kGold, kGold, kEmerald, kGold}); }},
      {704, kAmulets, "amulet-amethyst", [] { return Amulet(P::Disc, {kSilver, kSilver, kAmethyst, kSilver}); }},
      {705, kAmulets, "amulet-bronze", [] { return Amulet(P::Drop, {kBronze, kBronze, kRuby, kBronze}); }},
      {706, kAmulets, "amulet-star", [] { return Amulet(P::Diamond, {kGold, kGold, kEmerald, kGold}); }},

      {401, kRings, "ring-ruby", [] { return Ring(false, {kGold, kGold, kRuby, kGold}); }},
      {402, kRings, "ring-sapphire", [] { return Ring(true, {kSilver, kSilver, kSapphire, kSilver}); }},
      {403, kRings, "ring-emerald", [] { return Ring(false, {kGold, kGold, kEmerald, kGold}); }},
      {404, kRings, "ring-iron", [] { return Ring(true, {kIron, kIron, kAmethyst, kIron}); }},
      {405, kRings, "ring-bronze", [] { return Ring(false, {kBronze, kBronze, kRuby, kBronze}); }},
  };
  // clang-format on
}

}  // namespace

const std::vector<DemoType>& DemoTypes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The names are views of string literals, which live as long. The order here is the order
  // of the manifest's type lines.
  static const std::vector<DemoType> types = {
      {kWeapons, true, "Оружие"}, {kArmour, true, "Броня"},   {kHelmets, true, "Шлем"},
      {kShields, true, "Щит"},    {kAmulets, true, "Амулет"}, {kRings, false, "Кольцо"},
  };
  return types;
}

// Works in two passes, because the layout needs the sizes of all pictures before it can place any
// of them.
std::vector<DemoPicture> DemoPictures() {
  std::vector<DemoPicture> pictures;
  std::vector<Tile> tiles;
  for (const Entry& entry : Entries()) {
    // Drawn once and used twice: for the animation and for the tile's size.
    const Canvas canvas = entry.draw();
    pictures.push_back({entry.id, entry.typeId, std::string("pictures/") + entry.name + ".gif", Sparkling(canvas)});
    // Must be added in step with the picture above, since the two lists are matched by index
    // alone.
    tiles.push_back({entry.typeId, canvas.Width(), canvas.Height()});
  }
  LayOutGallery(tiles);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Relies on the layout leaving the tiles in their order; if it sorted them in place, pictures
    // would get each other's positions.
    pictures[i].left = tiles[i].left;
    pictures[i].top = tiles[i].top;
  }
  return pictures;
}

// Any failure throws and ends the run. Pictures written before it stay in the folder, but as the
// manifest comes last, an earlier manifest is not touched by a picture that fails.
void WriteDemoCatalogue(const std::filesystem::path& folder) {
  // Makes the outer folder too when it is missing, and accepts folders that already exist, so the
  // catalogue can be written again over an old one.
  std::filesystem::create_directories(folder / "pictures");
  std::string manifest =
      "# The demo picture catalogue, drawn by tolvek-demo-art.\n"
      "# type <ID> <ForArt 0|1> <RusName>\n"
      "# picture <ID> <TypeID> <TolvekLeft> <TolvekTop> <GIF file>\n";
  for (const DemoType& type : DemoTypes()) {
    // Gives lines such as "type 5 1 Оружие", with the name's UTF-8 bytes copied unchanged. The
    // view is turned into a string so that it can be joined with +.
    manifest += "type " + std::to_string(type.id) + (type.forArt ? " 1 " : " 0 ") + std::string(type.rusName) + "\n";
  }
  for (const DemoPicture& picture : DemoPictures()) {
    // The line is added only after the file has been checked and written, so the manifest lists no
    // picture that failed.
    WriteVerifiedGif(folder / picture.file, picture.art);
    // The path is written relative to the folder and with a forward slash, so the folder can be
    // moved as a whole. The knight's sword starts with "picture 501 5", followed by its left, its
    // top and its file.
    manifest += "picture " + std::to_string(picture.id) + " " + std::to_string(picture.typeId) + " " +
                std::to_string(picture.left) + " " + std::to_string(picture.top) + " " + picture.file + "\n";
  }
  const std::filesystem::path path = folder / "catalogue.manifest";
  // Binary mode keeps each line end a single newline byte on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << manifest;
  // Closed before the test so that an error in flushing the last bytes is reported as well.
  out.close();
  if (!out) throw std::runtime_error("Unable to write to " + path.string());
}

}  // namespace tolvek::art
