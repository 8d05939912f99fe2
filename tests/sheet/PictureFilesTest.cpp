// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files named after identifiers: a safe, distinct name for every identifier; read back only
// as regular files of their folder, and only as GIFs the picture reader takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "sheet/PictureFiles.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Identifiers are Windows-1251 bytes and names are UTF-8. A byte that may not stand as it is
// becomes a percent sign and two hex digits. The percent sign is escaped too, so an identifier
// that looks like an escape cannot share a name with another. Dots are escaped only at the very
// start or end, and names that Windows reserves for devices get their first letter escaped, which
// com10 does not need.
TEST(PictureFiles, EveryIdentifierGetsASafeName) {
  const struct {
    std::string identifier;
    std::string name;
  } cases[] = {
      {"sword", "sword.gif"},
      {"Great_Sword-2", "Great_Sword-2.gif"},
      {"\xCC\xE5\xF7 \xA8\xEB\xEA\xE0", "Меч%20Ёлка.gif"},
      {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.gif"},
      {".hidden", "%2Ehidden.gif"},
      {"end.", "end%2E.gif"},
      {"a.b", "a.b.gif"},
      {"50%", "50%25.gif"},
      {"a:b*c?d\"e<f>g|h\\i", "a%3Ab%2Ac%3Fd%22e%3Cf%3Eg%7Ch%5Ci.gif"},
      {"CON", "%43ON.gif"},
      {"nul.txt", "%6Eul.txt.gif"},
      {"com1", "%63om1.gif"},
      {"com10", "com10.gif"},
      {"tab\there", "tab%09here.gif"},
      {"\x98\xB9", "%98%B9.gif"},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFileName(c.identifier), c.name) << c.identifier;
}

// The tails differ only after 300 or more characters, so names merely cut to length would fall
// together.
TEST(PictureFiles, LongIdentifiersStayDistinctWithinAFileNamesLength) {
  std::set<std::string> names;
  for (const std::string& stem : {std::string(300, 'a'), std::string(300, '\xE0'), std::string(400, '%')}) {
    for (const char* tail : {"1", "2", "\xE1"}) {
      const std::string name = PictureFileName(stem + tail);
      // size() counts bytes, and a Cyrillic letter takes two in UTF-8.
      EXPECT_LE(name.size(), 255u);
      names.insert(name);
    }
  }
  // Three stems times three tails; the set would drop any name that came up twice.
  EXPECT_EQ(names.size(), 9u);
}

TEST(PictureFiles, WritesThroughAFreshFileAndReplacesALink) {
  ScratchFolder folder;
  const std::filesystem::path target = folder / "sword.gif";
  const std::filesystem::path elsewhere = folder / "elsewhere";
  WriteBytes(elsewhere, "keep");
  std::filesystem::create_symlink(elsewhere, target);
  WritePictureFile(target, "GIF89a");
  EXPECT_EQ(ReadBytes(target), "GIF89a");
  EXPECT_FALSE(std::filesystem::is_symlink(target)) << "the link is replaced, not followed";
  EXPECT_EQ(ReadBytes(elsewhere), "keep");
  EXPECT_THROW(WritePictureFile(folder / "no-folder" / "x.gif", "GIF"), std::runtime_error);
}

// What the folder's reader refuses, by the message's end; the file's name is in every message.
TEST(PictureFiles, AFolderGivesOnlyItsOwnRegularFiles) {
  ScratchFolder folder;
  ScratchFolder outside;
  WriteBytes(outside / "secret", "not for the things file");
  WriteBytes(folder / "sword.gif", "GIF89a");
  std::filesystem::create_symlink(outside / "secret", folder / "link.gif");
  std::filesystem::create_symlink("sword.gif", folder / "inner-link.gif");
  ASSERT_EQ(::mkfifo((folder / "fifo.gif").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "dir.gif");
  WriteBytes(folder / "large.gif", "");
  std::filesystem::resize_file(folder / "large.gif", kLargestPictureFile + 1);

  const PictureFolder pictures(folder.Path());
  EXPECT_EQ(pictures.Read("sword.gif"), "GIF89a");
  EXPECT_EQ(pictures.Read("missing.gif"), std::nullopt);
  const struct {
    std::string name;
    std::string refusal;
  } refused[] = {
      {"link.gif", "a symbolic link, not a file"},
      {"inner-link.gif", "a symbolic link, not a file"},
      {"fifo.gif", "not a regular file"},
      {"dir.gif", "not a regular file"},
      {"large.gif", "larger than 64 MB"},
      {"..", "not a file name of the folder"},
      {".", "not a file name of the folder"},
      {"", "not a file name of the folder"},
      {"../" + outside.Path().filename().string() + "/secret", "not a file name of the folder"},
      {(outside / "secret").string(), "not a file name of the folder"},
  };
  for (const auto& c : refused) {
    try {
      pictures.Read(c.name);
      ADD_FAILURE() << c.name << " read";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_TRUE(message.ends_with(c.refusal)) << c.name << ": " << message;
      EXPECT_NE(message.find(folder.Path().string()), std::string::npos) << message;
    }
  }
  EXPECT_THROW(PictureFolder(folder / "sword.gif"), std::runtime_error);
  EXPECT_THROW(PictureFolder(folder / "missing"), std::runtime_error);
}

TEST(PictureFiles, OnlyAGifThePictureReaderTakesWholeIsAPicture) {
  const struct {
    const char* label;
    std::string bytes;
    bool taken;
  } cases[] = {
      {"GIF89a", MakeGif(3), true},
      {"GIF87a", WithSignature(MakeGif(1), "GIF87a"), true},
      {"a frame larger than the picture object decodes at once", SolidGif(600, 600), true},
      {"text", "-----BEGIN OPENSSH PRIVATE KEY-----\n", false},
      {"empty", "", false},
      {"the signature alone", "GIF89a", false},
      {"a signature in small letters", WithSignature(MakeGif(1), "gif89a"), false},
      {"cut short in its frame", MakeCutGif(2), false},
      {"wider than the picture limits", WithScreen(MakeGif(1), 5000, 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(!GifProblem(c.bytes).has_value(), c.taken) << c.label;
}

}  // namespace
}  // namespace tolvek::test
