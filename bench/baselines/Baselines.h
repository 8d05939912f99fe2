// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks measure our work against, each throwing std::runtime_error when it fails.
#include <filesystem>
#include <string>

namespace tolvek::bench {

// One durable write of the bytes: a fresh file written and synced, renamed over the target, the
// folder synced.
void DurableWrite(const std::filesystem::path& target, const std::string& bytes);

// The engine's open: the first call on a fresh ini::IniFile reads and indexes the file.
void EngineOpen(const std::string& file);

// The file's bytes.
std::string ReadWhole(const std::filesystem::path& file);

}  // namespace tolvek::bench
