// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layer rule checked on the sources themselves: every include of ours in every source and
// header of the tree comes from a folder that the layer table lets the file's folder include, and
// no file of a folder without Qt includes a Qt header (<Q...>).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/layers/LayerTable.h"

namespace tolvek::test {

// What breaks the rule, one line each, as "FILE:LINE: #include "PATH": why", sorted by file and
// line. Build folders (those holding a CMakeCache.txt), copies of the tree (folders holding a
// cmake/Layers.txt of their own) and hidden folders are not looked into.
std::vector<std::string> IncludesAgainstTheLayers(const std::filesystem::path& root, const LayerTable& table);

}  // namespace tolvek::test
