// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <stdexcept>

#include "catalogue/CatalogueTables.h"

namespace tolvek {

// A manifest that cannot be read; the message names the file and the line.
class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rows a catalogue manifest lists, in its order. The manifest is UTF-8 text, one row per line,
// fields separated by single spaces; blank lines and lines starting with '#' are ignored:
//   type <ID> <ForArt 0|1> <RusName: the rest of the line>
//   picture <ID> <TypeID> <TolvekLeft> <TolvekTop> <GIF file, relative to the manifest's folder>
// Every picture file must hold a GIF that the editor's picture object reads completely.
CatalogueTables ReadManifest(const std::filesystem::path& manifest);

}  // namespace tolvek
