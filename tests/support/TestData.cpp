/*
 * Locates the fixtures from a folder path fixed at build time, so the tests' current folder does
 * not matter.
 */
#include "tests/support/TestData.h"

#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

std::filesystem::path TestDataFolder() { return TOLVEK_TEST_DATA; }

std::filesystem::path JetCatalogueFixture() { return TestDataFolder() / "catalogue-jet4.mdb"; }

std::string FixturePicture(std::string_view name) { return ReadExistingBytes(TestDataFolder() / "pictures" / name); }

}  // namespace tolvek::test
