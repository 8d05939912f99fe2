// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SqliteScript.h"

#include <sqlite3.h>

#include <stdexcept>

namespace tolvek::test {

// Opens the database for one script at a time and closes it again before reporting any failure.
void RunSqlite(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // A failed open usually still gives a handle, which holds the message and must be closed.
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied first, as sqlite3_free releases the text.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (result != SQLITE_OK) throw std::runtime_error("SQL on " + file.string() + " failed: " + message);
}

void MakeSqlite(const std::filesystem::path& file, const std::string& sql) {
  std::filesystem::remove(file);
  RunSqlite(file, sql);
}

}  // namespace tolvek::test
