// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window says on opening a things file that a UTF-8 program has rewritten.
#include <QString>
#include <string>

namespace tolvek {

// The message for the file (its name as bytes) when its text is UTF-8 or holds U+FFFD
// (sheet/ForeignText.h); empty when it is Windows-1251 as it should be.
QString ForeignTextNotice(const std::string& fileName);

}  // namespace tolvek
