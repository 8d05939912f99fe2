// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A things file as stable, readable UTF-8 text, for line-by-line comparison by version control.
#include <string>

#include "sheet/FileSnapshot.h"

namespace tolvek::sheet {

// A block per thing in file order: "[identifier]", then "Key=value" for every key as readers see
// it (the first of each name, in file order; ImageNum and the chunks left out), then
// "picture: <summary>" and an empty line. Texts in UTF-8 with control characters escaped; a
// value with blanks at its ends in double quotes. The same things give the same text, whatever
// the file's line ends, quotes, blank lines and comments.
std::string ReadableText(const FileSnapshot& snapshot);

}  // namespace tolvek::sheet
