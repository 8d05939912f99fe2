// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conflicts a merge marked in a things file: check's report of them, and resolve.
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "tools/prt/Command.h"

namespace tolvek::prt {

// "tolvek-prt resolve FILE --ours|--theirs [IDENTIFIER [KEY]] takes a side", the name quoted for
// a shell when it needs to be.
std::string ResolveHint(const std::string& fileName);

// Prints every block of conflict markers of the file ("sword: Force: a merge conflict, marked at
// line 12"), and every marker line that makes none, as check reports them (one JSON object a line
// with --json), then says on the error stream how to resolve them. Whether the file has any.
bool PrintConflictMarkers(const Context& context, ini::IniFile& file, bool json);

// resolve FILE --ours|--theirs [IDENTIFIER [KEY]]: the chosen side of every block, of one thing's
// or of one key's, written as one replacement of the file; exit 1 when no block was chosen.
int RunResolve(const Context& context, const std::vector<std::string>& arguments);

}  // namespace tolvek::prt
