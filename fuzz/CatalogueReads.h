// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a catalogue fuzz target does with an engine on any file: the three reads and the copy of
// every row, failing only with CatalogueError, and agreeing with each other where they all work.
#include "catalogue/CatalogueEngine.h"

namespace tolvek::fuzz {

void ExerciseCatalogueEngine(CatalogueEngine& engine);

}  // namespace tolvek::fuzz
