// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thing checks as the check command prints them: one message per line, after the identifier
// of its thing.
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "sheet/NamedChecks.h"
#include "tools/prt/Command.h"

namespace tolvek::prt {

// Prints "sword: <message>" for every message of the checks over the identifiers, in order.
sheet::CheckReport PrintNamedChecks(const Context& context, ini::IniFile& file,
                                    const std::vector<std::string>& identifiers);

}  // namespace tolvek::prt
