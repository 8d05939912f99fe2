// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolvek {

// Written by the build: the program's version and the commit it was built from (`git describe
// --always --dirty`, the TOLVEK_COMMIT cache value, a `.commit` file at the source root, or
// empty when none of them tells).
extern const char kProgramVersion[];
extern const char kBuildCommit[];

}  // namespace tolvek
