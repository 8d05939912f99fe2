// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

namespace tolvek::bench {

// A things file the window benchmark opens.
struct BenchFile {
  std::string path;
  std::string description;  // "file of 50,000 small things"
  std::size_t bytes = 0;
  int things = 0;
};

// Things of every key and no picture (about 480 bytes each), of type 5, IDs from 16000 up.
BenchFile WriteSmallThings(const std::string& path, int things);
// Sections of a section line alone ("[n123]"), with no key: no name, no ID, no stats.
BenchFile WriteTinySections(const std::string& path, int sections);

// A figure of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 when it is not there.
long StatusKiB(const char* field);

}  // namespace tolvek::bench
