// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// check, show and picture: whole things of a things file, as the editor loads and checks them.
// FILE must exist and be a readable regular file; anything else is an error (exit 2).
#include <string>
#include <vector>

#include "tools/prt/Command.h"

namespace tolvek::prt {

// check [--json] [--warnings-fail] FILE: the thing checks over every section in file order, one
// message per line after its thing's identifier (or one JSON object per thing); exit 0 when every
// thing is complete, 1 when one is not (or, with --warnings-fail, when a warning was given).
int RunCheck(const Context& context, const std::vector<std::string>& arguments);
// show FILE IDENTIFIER: the thing as the editor loads it, key=value in store order, with the type
// as stored and the picture as its kind and size.
int RunShow(const Context& context, const std::vector<std::string>& arguments);
// picture FILE IDENTIFIER OUT: writes the thing's picture (custom, or stock from ./db.mdb) as
// tools::WriteOutputFile does: whole or not at all, never over FILE or ./db.mdb; exit 1 when the
// thing has none, and OUT is then left alone.
int RunPicture(const Context& context, const std::vector<std::string>& arguments);

}  // namespace tolvek::prt
