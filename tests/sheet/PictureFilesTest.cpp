// Picture files named after identifiers: a safe, distinct name for every identifier.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "sheet/PictureFiles.h"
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

// Writes over a symbolic link, reads the result back, then tries what must not be read as a
// picture.
TEST(PictureFiles, WritesThroughAFreshFileAndReadsOnlyRegularFiles) {
  ScratchFolder folder;
  const std::filesystem::path target = folder / "sword.gif";
  const std::filesystem::path elsewhere = folder / "elsewhere";
  WriteBytes(elsewhere, "keep");
  std::filesystem::create_symlink(elsewhere, target);
  WritePictureFile(target, "GIF89a");
  EXPECT_EQ(ReadBytes(target), "GIF89a");
  EXPECT_FALSE(std::filesystem::is_symlink(target)) << "the link is replaced, not followed";
  EXPECT_EQ(ReadBytes(elsewhere), "keep");
  EXPECT_EQ(ReadPictureFile(target), "GIF89a");
  // A missing picture is an ordinary answer, not an error, unlike the unreadable entries below.
  EXPECT_EQ(ReadPictureFile(folder / "missing.gif"), std::nullopt);
  EXPECT_THROW(WritePictureFile(folder / "no-folder" / "x.gif", "GIF"), std::runtime_error);

  // Opening a FIFO for reading normally waits for a writer, so a plain open would hang here
  // instead of failing.
  ASSERT_EQ(::mkfifo((folder / "fifo.gif").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "dir.gif");
  // One byte over the limit. This has to come after the check that the link's old target still
  // holds "keep".
  std::filesystem::resize_file(elsewhere, kLargestPictureFile + 1);
  for (const auto& name : {"fifo.gif", "dir.gif", "elsewhere"}) {
    try {
      ReadPictureFile(folder / name);
      ADD_FAILURE() << name << " read";
    } catch (const std::runtime_error& error) {
      // The message must name the file, so that a user can tell which of many pictures was
      // refused.
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace tolvek::test
