// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sections and get: reading the names and single values of a things file (set, which writes one,
// is with the bulk commands for its warnings). A missing FILE reads as empty; one that exists but
// is not a readable regular file (a folder, a device, a pipe, a loop of links, no permission) is an
// error, exit 2, before anything is read.
#include <string>
#include <vector>

#include "tools/prt/Command.h"

namespace tolvek::prt {

// sections FILE: every thing identifier, one per line, in file order.
int RunSections(const Context& context, const std::vector<std::string>& arguments);
// get FILE SECTION KEY [DEFAULT]: the value as the editor reads it; when missing, exit 1 after
// printing DEFAULT if one was given.
int RunGet(const Context& context, const std::vector<std::string>& arguments);

}  // namespace tolvek::prt
