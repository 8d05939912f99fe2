#include "tests/support/TestData.h"

#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

std::filesystem::path TestDataFolder() { return TOLVEK_TEST_DATA; }

std::filesystem::path JetCatalogueFixture() { return TestDataFolder() / "catalogue-jet4.mdb"; }

std::filesystem::path Jet3Fixture(std::string_view name) { return TestDataFolder() / "jet3" / name; }

std::string FixturePicture(std::string_view name) { return ReadExistingBytes(TestDataFolder() / "pictures" / name); }

}  // namespace tolvek::test
