// Faults the fuzzing of the things file engine found, each kept as the smallest file that shows it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "tests/model/IniTestFiles.h"

namespace tolvek {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

struct Finding {
  const char* name;
  std::string before;
  std::vector<Write> writes;
  std::string after;
};

void PrintTo(const Finding& param, std::ostream* out) { *out << param.name; }

class IniFileFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(IniFileFinding, TheFileIsWrittenAsTheRulesSay) {
  const Finding& finding = GetParam();
  ScratchFolder folder;
  const std::string path = folder.File("things.prt");
  WriteBytes(path, finding.before);
  ini::IniFile file(path);
  for (const Write& write : finding.writes) file.WriteString(write.section, write.key, write.value);
  EXPECT_EQ(ReadBytes(path), finding.after);
}

// A last line without a line end that the document split but did not change was compared with
// a line end of no bytes through a null pointer (undefined behaviour, seen by UBSan).
INSTANTIATE_TEST_SUITE_P(
    Findings, IniFileFinding,
    ::testing::Values(Finding{"LastLineWithoutEndInAChangedSection",
                              "[s]\r\nk=1\r\n[t]\r\nnot a key",
                              {{"t", "j", "2"}},
                              "[s]\r\nk=1\r\n[t]\r\nj=2\r\nnot a key"},
                      Finding{"LastKeyLineWithoutEndRewritten", "[s]\r\nk=1", {{"s", "k", "2"}}, "[s]\r\nk=2"}),
    [](const ::testing::TestParamInfo<Finding>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvek
