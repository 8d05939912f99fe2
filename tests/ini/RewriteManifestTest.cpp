// SPDX-License-Identifier: GPL-3.0-or-later
// What a rewrite in place writes beside its backup: the hash that tells a complete rewrite from a
// cut one, the manifest that names the file, and the backup names the manifests are found by.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ini/ContentHash.h"
#include "ini/RewriteManifest.h"
#include "ini/SaveBackup.h"

namespace tolvek::test {
namespace {

std::uint64_t HashOf(std::string_view bytes) {
  ini::ContentHash hash;
  hash.Add(bytes);
  return hash.Value();
}

TEST(ContentHash, IsTheSameInAnyPiecesAndChangesWithAnyByte) {
  EXPECT_EQ(HashOf(""), 0xEF46DB3751D8E999u) << "not the 64-bit xxHash of seed 0";
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 7 + i / 13));
  // Lengths on each side of the 4-, 8- and 32-byte steps, each cut into pieces of every size.
  for (const std::size_t length : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 1000u}) {
    const std::string_view whole(bytes.data(), length);
    const std::uint64_t expected = HashOf(whole);
    for (std::size_t piece = 1; piece <= 40; ++piece) {
      ini::ContentHash pieces;
      for (std::size_t at = 0; at < length; at += piece) pieces.Add(whole.substr(at, piece));
      ASSERT_EQ(pieces.Value(), expected) << length << " bytes in pieces of " << piece;
    }
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed(whole);
      changed[at] = static_cast<char>(changed[at] ^ 1);
      ASSERT_NE(HashOf(changed), expected) << length << " bytes, byte " << at << " changed";
    }
    if (length > 0) {
      EXPECT_NE(HashOf(whole.substr(0, length - 1)), expected) << "a shorter file";
    }
  }
}

TEST(RewriteManifest, ReadsBackWhateverThePathAndACutManifestIsNone) {
  ini::RewriteManifest manifest;
  manifest.device = 2049;
  manifest.inode = 0xFFFFFFFFFFFFFFFFu;
  manifest.path = "/home/user/things with\nline end/\xD8\xEB\xE5\xEC.prt";
  manifest.oldSize = 115'000'000;
  manifest.backupFrom = 57'000'000;
  manifest.newSize = 0;
  manifest.newHash = 0x0123456789ABCDEFu;
  manifest.writerBoot = "6f0f3a3e-1b2c-4d5e-8f90-a1b2c3d4e5f6";
  manifest.writerPid = 4242;
  const std::string text = ini::ManifestText(manifest);
  EXPECT_EQ(ini::ParseManifest(text), manifest);
  // A manifest cut short by a crash of the system is never taken for a whole one.
  for (std::size_t length = 0; length < text.size(); ++length) {
    ASSERT_EQ(ini::ParseManifest(std::string_view(text).substr(0, length)), std::nullopt) << length << " bytes";
  }
}

TEST(BackupNames, GiveTheDeviceAndInodeTheyWereMadeFor) {
  struct Case {
    const char* name;
    bool made;
    std::uint64_t device;
    std::uint64_t inode;
  };
  const Case cases[] = {
      {"things.prt.801-a7285e.20270105-033000.4242-0-0.bak", true, 0x801, 0xa7285e},
      {"things.prt.801-a7285e.20270105-033000.4242-0-0.rewrite", true, 0x801, 0xa7285e},
      {"things.prt.801-a7285e.20270105-033000.4242-3-1.bak.part", true, 0x801, 0xa7285e},
      {"my.things.v2.prt.fd00-1.20270105-033000.1-2-0.rewrite.part", true, 0xfd00, 1},
      {"things.prt.a7285e.20270105-033000.4242-0-0.bak", false, 0, 0},  // no device: made otherwise
      {"things.prt.801-a7285e.20270105-033000.4242-0-0.txt", false, 0, 0},
      {"notes.bak", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    EXPECT_EQ(ini::BackupNameNumbers(c.name, device, inode), c.made) << c.name;
    if (c.made) {
      EXPECT_EQ(device, c.device) << c.name;
      EXPECT_EQ(inode, c.inode) << c.name;
    }
  }
}

}  // namespace
}  // namespace tolvek::test
