// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace tolvek::bench {

// An animated GIF of side x side pixels: frames of moving diagonal bands in 16 colours, each
// shown for delayCs hundredths; variant shifts the pattern so that no two pictures are equal.
std::string BandsGif(int side, int frames, int delayCs, int variant);

// Writes an SQLite catalogue: typeCount types (IDs 1 .. typeCount, type 5 among them) and the
// pictures, all of type 5, laid out in rows across a 306-pixel gallery.
void WriteBenchCatalogue(const std::string& fileName, int typeCount, const std::vector<std::string>& pictures);

}  // namespace tolvek::bench
