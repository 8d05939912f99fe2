// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/BulkHelp.h"

#include <algorithm>
#include <ostream>

namespace tolvek::prt {

// Stops looking at the first "--", so a file named --help can still be given after it; true tells
// the caller to stop.
bool PrintedHelp(const Context& context, const std::vector<std::string>& arguments, std::string_view help) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  if (std::find(arguments.begin(), end, "--help") == end) return false;
  context.out << help;
  return true;
}

}  // namespace tolvek::prt
