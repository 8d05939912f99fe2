#pragma once
#include <filesystem>
#include <string>

namespace tolvek::test {

// Runs the SQL on the SQLite file, which is made when it does not exist; throws
// std::runtime_error with SQLite's message when any of it fails.
void RunSqlite(const std::filesystem::path& file, const std::string& sql);
// The same on a fresh file: one there already is removed first.
void MakeSqlite(const std::filesystem::path& file, const std::string& sql);

}  // namespace tolvek::test
