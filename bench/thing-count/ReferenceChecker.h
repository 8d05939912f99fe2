// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-pass reference checker for the benchmark: reads a things file once, walks its lines once
// and prints what `tolvek-prt check` prints ("identifier: message" lines), with its exit code.
#include <string>

namespace tolvek::bench {

// The exit code check gives: 0 when every thing is complete, 1 otherwise.
int ReferenceCheck(const std::string& fileName, std::string& output);

}  // namespace tolvek::bench
