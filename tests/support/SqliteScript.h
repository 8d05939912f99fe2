// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string>

namespace tolvek::test {

// Runs the SQL on the SQLite file, which is made when it does not exist; throws
// std::runtime_error with SQLite's message when any of it fails.
void RunSqlite(const std::filesystem::path& file, const std::string& sql);
// The same on a fresh file: one there already is removed first.
void MakeSqlite(const std::filesystem::path& file, const std::string& sql);

// The smallest catalogue that reads, in two parts: the type table with type 5 ("Оружие", for art),
// and the picture table with picture 101 of that type (a GIF's first bytes alone, at 10, 20).
inline const std::string kSmallTypesSql =
    "CREATE TABLE ThingType(ID INTEGER, RusName TEXT, ForArt INTEGER);"
    "INSERT INTO ThingType VALUES(5, 'Оружие', 1);";
inline const std::string kSmallPicturesSql =
    "CREATE TABLE ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER);"
    "INSERT INTO ArtImages VALUES(101, 5, x'4749463839613B', 10, 20);";

}  // namespace tolvek::test
