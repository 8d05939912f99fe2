// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestData.h"

#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

std::filesystem::path TestDataFolder() { return TOLVEK_TEST_DATA; }

std::filesystem::path JetCatalogueFixture() { return TestDataFolder() / "catalogue-jet4.mdb"; }

std::filesystem::path Jet3Fixture(std::string_view name) { return TestDataFolder() / "jet3" / name; }

// The header from byte 0x18 on is masked with a fixed RC4 key stream, so the masked code page (at
// 0x3C, two bytes little-endian) changes by the bits by which the code page changes.
std::string ChangeHeaderCodePage(std::string bytes, unsigned from, unsigned to) {
  const unsigned change = from ^ to;
  bytes.at(0x3C) = static_cast<char>(static_cast<unsigned char>(bytes[0x3C]) ^ (change & 0xFF));
  bytes.at(0x3D) = static_cast<char>(static_cast<unsigned char>(bytes[0x3D]) ^ (change >> 8));
  return bytes;
}

std::string FixturePicture(std::string_view name) { return ReadExistingBytes(TestDataFolder() / "pictures" / name); }

}  // namespace tolvek::test
