// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace tolvek::art {

// Writes the demo things file: things with stock pictures of the demo catalogue, a few with
// custom pictures in chunks, and a few with the faults that the checks after a save report.
void WriteDemoThings(const std::string& fileName);

}  // namespace tolvek::art
