// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the editor's own pictures and the demo data from code:
//   tolvek-demo-art ui-art FOLDER     the window's race icons, logo, About-link picture, button glyph
//   tolvek-demo-art catalogue FOLDER  the demo thing pictures and catalogue.manifest
//   tolvek-demo-art things FILE       the demo things file
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo-art/ArtFiles.h"
#include "tools/demo-art/DemoCatalogue.h"
#include "tools/demo-art/DemoThings.h"
#include "tools/demo-art/UiArt.h"

namespace {

using tolvek::art::GifAnimation;
using tolvek::art::Race;

void WriteUiArt(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::vector<std::pair<const char*, GifAnimation>> pictures = {
      {"human.gif", RaceIcon(Race::Human)},
      {"gnome.gif", RaceIcon(Race::Gnome)},
      {"elf.gif", RaceIcon(Race::Elf)},
      {"orc.gif", RaceIcon(Race::Orc)},
      {"dark.gif", RaceIcon(Race::Dark)},
      {"hobbit.gif", RaceIcon(Race::Hobbit)},
      {"logo.gif", tolvek::art::Logo()},
      {"about-link.gif", tolvek::art::AboutLink()},
      {"file-button.gif", tolvek::art::FileButton()},
  };
  for (const auto& [name, animation] : pictures) tolvek::art::WriteVerifiedGif(folder / name, animation);
}

int Usage() {
  std::cerr << "usage: tolvek-demo-art ui-art FOLDER | catalogue FOLDER | things FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "ui-art") {
      WriteUiArt(argv[2]);
    } else if (command == "catalogue") {
      tolvek::art::WriteDemoCatalogue(argv[2]);
    } else if (command == "things") {
      tolvek::art::WriteDemoThings(argv[2]);
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "tolvek-demo-art: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
