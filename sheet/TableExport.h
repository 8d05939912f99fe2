// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things of a file as a table of UTF-8 texts, one record per thing in file order.
#include "sheet/FileSnapshot.h"
#include "sheet/TextTable.h"

namespace tolvek::sheet {

// Headings Identifier, Name, ID, Type, the 28 stats, ImageID; every cell the value as readers
// see it, converted to UTF-8 (every Windows-1251 byte has a character, so it comes back
// unchanged); an absent cell where the section lacks the key.
TextTable ThingsTable(const FileSnapshot& snapshot);

}  // namespace tolvek::sheet
