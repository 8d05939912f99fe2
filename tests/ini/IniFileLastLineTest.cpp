// SPDX-License-Identifier: GPL-3.0-or-later
// Writes into a file whose last line has no line end: what a write does not change keeps its
// bytes, and no line end is added to the last line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

struct LastLineCase {
  const char* name;
  std::string before;
  std::vector<Write> writes;
  std::string after;
};

void PrintTo(const LastLineCase& param, std::ostream* out) { *out << param.name; }

class IniFileLastLine : public ::testing::TestWithParam<LastLineCase> {};

TEST_P(IniFileLastLine, TheFileIsWrittenAsTheRulesSay) {
  const LastLineCase& lastLine = GetParam();
  ScratchFolder folder;
  const std::string path = folder.File("things.prt");
  WriteBytes(path, lastLine.before);
  ini::IniFile file(path);
  for (const Write& write : lastLine.writes) file.WriteString(write.section, write.key, write.value);
  EXPECT_EQ(ReadBytes(path), lastLine.after);
}

// A last line without a line end that the document split but did not change was compared with
// a line end of no bytes through a null pointer (undefined behaviour, seen by UBSan).
INSTANTIATE_TEST_SUITE_P(
    WithoutLineEnd, IniFileLastLine,
    ::testing::Values(LastLineCase{"LastLineWithoutEndInAChangedSection",
                                   "[s]\r\nk=1\r\n[t]\r\nnot a key",
                                   {{"t", "j", "2"}},
                                   "[s]\r\nk=1\r\n[t]\r\nj=2\r\nnot a key"},
                      LastLineCase{"LastKeyLineWithoutEndRewritten", "[s]\r\nk=1", {{"s", "k", "2"}}, "[s]\r\nk=2"}),
    [](const ::testing::TestParamInfo<LastLineCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvek::test
