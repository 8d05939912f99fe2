// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of one subcommand, split as every command line of the tools is: its options wherever
// they stand, and the rest in order (tools/common/CommandWords.h).
#include "tools/common/CommandWords.h"

namespace tolvek::prt {

using tools::CommandWords;
using tools::SplitWords;

}  // namespace tolvek::prt
