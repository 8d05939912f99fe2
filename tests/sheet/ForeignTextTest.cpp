// SPDX-License-Identifier: GPL-3.0-or-later
// Things files that a UTF-8 program rewrote, told from Windows-1251 ones, whichever pieces the
// file is read in.
#include <gtest/gtest.h>

#include <string>

#include "sheet/ForeignText.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

TEST(ForeignText, UndoneUtf8AndLostLettersAreFoundInEveryCutOfTheFile) {
  const struct {
    const char* label;
    std::string bytes;
    ForeignText found;
  } cases[] = {
      {"Windows-1251", "[sword]\r\nName=\xCC\xE5\xF7 \xF0\xFB\xF6\xE0\xF0\xFF\r\n", ForeignText::None},
      {"ASCII alone", "[sword]\r\nName=Sword\r\n", ForeignText::None},
      {"empty", "", ForeignText::None},
      {"rewritten by crudini", "[sword]\nName = Меч рыцаря\n", ForeignText::Utf8},
      {"QSettings' replacement of every letter", "[sword]\nName=\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\n",
       ForeignText::ReplacementCharacters},
      {"U+FFFD among Windows-1251", "[\xF9\xE8\xF2]\r\nName=\xEF\xBF\xBD\r\n", ForeignText::ReplacementCharacters},
      {"UTF-8 cut short at the end", "Name=\xD0\x9C\xD0", ForeignText::None},
      {"Windows-1251 that ends in a lead byte of UTF-8", "Name=\xD0", ForeignText::None},
      {"UTF-8 with one Windows-1251 byte", "Name=Меч\xCC\r\n", ForeignText::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(static_cast<int>(ForeignTextOf(c.bytes)), static_cast<int>(c.found));
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      for (std::size_t second = cut; second <= c.bytes.size(); ++second) {
        ForeignTextScan scan;
        scan.Feed(std::string_view(c.bytes).substr(0, cut));
        scan.Feed(std::string_view(c.bytes).substr(cut, second - cut));
        scan.Feed(std::string_view(c.bytes).substr(second));
        EXPECT_EQ(static_cast<int>(scan.Result()), static_cast<int>(c.found)) << "cut at " << cut << ", " << second;
      }
    }
  }
}

TEST(ForeignText, AFileIsReadWhole) {
  ScratchFolder folder;
  const std::string file = folder.File("t.prt");
  WriteBytes(file, std::string(200000, 'a') + "Меч");
  EXPECT_EQ(ForeignTextOfFile(file), ForeignText::Utf8);
  WriteBytes(file, std::string(200000, 'a') + "\xCC");
  EXPECT_EQ(ForeignTextOfFile(file), ForeignText::None);
  EXPECT_EQ(ForeignTextOfFile(folder.File("missing.prt")), ForeignText::None);
}

}  // namespace
}  // namespace tolvek::test
