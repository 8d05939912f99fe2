// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the engine makes its fresh files unnamed (O_TMPFILE) and names them once complete.

namespace tolvek::ini {

// True where an unnamed file can be given a name afterwards: through its entry in /proc. Each
// call that makes one still falls back to a named file where the file system has no O_TMPFILE.
bool UnnamedFilesUsable();

// A test turns unnamed files off to try the named fallback on a file system that has them.
void SetUnnamedFilesForTests(bool usable);

}  // namespace tolvek::ini
