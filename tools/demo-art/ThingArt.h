// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tools/demo-art/Canvas.h"
#include "tools/demo-art/Palette.h"

namespace tolvek::art {

// The colours of one thing picture: its main metal (or cloth), its trim, its gem and its grip.
struct Look {
  Ramp main = kSteel;
  Ramp trim = kGold;
  Ramp gem = kRuby;
  Ramp grip = kLeather;
};

// Weapons, drawn upright. Sizes are the picture's.
Canvas Sword(int width, int height, double bladeHalfWidth, const Look& look);
Canvas Axe(int height, bool doubleHead, const Look& look);
Canvas Bow(int height, bool recurve, const Look& look);
Canvas Mace(int height, bool flanged, const Look& look);
Canvas Spear(int height, const Look& look);
Canvas Staff(int height, const Look& look);

enum class ArmourStyle { Plate, Chainmail, Leather, Robe };
enum class HelmetStyle { Open, Visor, Nasal, Horned, Plumed };
enum class ShieldStyle { Round, Heater, Kite };
enum class ShieldEmblem { Boss, Cross, Gem, Chevron };
enum class PendantStyle { Disc, Diamond, Drop };

Canvas Cuirass(ArmourStyle style, const Look& look);
Canvas Helmet(HelmetStyle style, const Look& look);
Canvas Shield(ShieldStyle style, ShieldEmblem emblem, const Look& look);
Canvas Amulet(PendantStyle style, const Look& look);
Canvas Ring(bool wide, const Look& look);

}  // namespace tolvek::art
