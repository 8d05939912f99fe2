// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files for fuzz targets whose code under test reads and writes real files: one folder per
// process, inside TOLVEK_FUZZ_SCRATCH (which scripts/fuzz.sh makes in memory and removes), else
// in /dev/shm or the temporary folder.
#include <string>
#include <string_view>

namespace tolvek::fuzz {

// The path of a file of that name in this process's scratch folder.
std::string ScratchFile(std::string_view name);

// Replaces the file's content; aborts when the file system refuses, which is no finding.
void WriteScratchFile(const std::string& path, std::string_view bytes);

std::string ReadScratchFile(const std::string& path);

}  // namespace tolvek::fuzz
