// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixtures of tests/data, described in its README. They are part of the tree, so no test
// skips for want of one: a missing fixture fails the test that reads it.
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvek::test {

// The tests/data folder of the source tree.
std::filesystem::path TestDataFolder();

// The Jet 4 picture catalogue fixture.
std::filesystem::path JetCatalogueFixture();
// A file of tests/data/jet3: the Access 97 (Jet 3) catalogues, and under real/ the Access 97 files.
std::filesystem::path Jet3Fixture(std::string_view name);
// The bytes of an Access 97 file whose header names code page `to` where it named `from`.
std::string ChangeHeaderCodePage(std::string access97Bytes, unsigned from, unsigned to);

// The bytes of a file of tests/data/pictures; throws when it cannot be read.
std::string FixturePicture(std::string_view name);

}  // namespace tolvek::test
