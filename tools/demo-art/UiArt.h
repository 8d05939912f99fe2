// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tools/demo-art/GifWriter.h"

namespace tolvek::art {

enum class Race { Human, Gnome, Elf, Orc, Dark, Hobbit };

// 16 x 16 animated icons of the community links; the dark one is 17 x 17.
GifAnimation RaceIcon(Race race);
// The About box's 150 x 150 logo.
GifAnimation Logo();
// The 75 x 18 About-link picture, of which the window shows the left 12 columns: a "?" sign.
GifAnimation AboutLink();
// The 16 x 16 glyph of the file box's button: a folder.
GifAnimation FileButton();

}  // namespace tolvek::art
