// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning of check and show for a things file that a UTF-8 program has rewritten.
#include <string>

#include "tools/prt/Command.h"

namespace tolvek::prt {

// Warns on the error stream when the file's text is UTF-8 or holds U+FFFD (sheet/ForeignText.h);
// whether it did.
bool WarnOfForeignText(const Context& context, const std::string& fileName);

}  // namespace tolvek::prt
