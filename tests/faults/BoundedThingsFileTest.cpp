// SPDX-License-Identifier: GPL-3.0-or-later
// Things files whose shape, not their size, used to cost: tens of millions of lines or sections,
// one enormous value. Each is read (and written) by the command-line tool in a child with a bound
// on its address space of three times the file plus a constant, and a deadline that only stops a
// run that would not end; each must end with a bounded answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

constexpr bool kBoundsMemory = !kAddressSanitizer;  // AddressSanitizer cannot run under an address-space limit
// The sanitizers make the commands many times slower: the shapes with millions of sections are
// made smaller and the guard against a hang waits longer.
constexpr std::chrono::seconds kHangGuard{kAddressSanitizer ? 600 : 60};
constexpr std::size_t kSectionShapesDivisor = kAddressSanitizer ? 10 : 1;

constexpr std::size_t kEmptySectionLines = (30u << 18) / kSectionShapesDivisor;
constexpr std::size_t kTinySections = 1000000 / kSectionShapesDivisor;

// What the program maps whatever the file: its libraries, the C++ runtime, Qt's image code.
constexpr std::size_t kProgramBytes = 200u << 20;

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string bytes;
  bytes.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) bytes.append(piece);
  return bytes;
}

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// One run of the tool on the file: its arguments after the file's name, and what its answer must be.
struct ToolRun {
  std::vector<std::string> words;  // "FILE" stands for the file's name
  int exitCode;
  std::function<std::string(const ChildResult&)> check;  // what is wrong with the answer, or nothing
};

struct ShapedFile {
  const char* name;
  std::function<std::string()> bytes;
  std::vector<ToolRun> runs;
};

void PrintTo(const ShapedFile& file, std::ostream* out) { *out << file.name; }

std::string Expect(bool holds, const std::string& otherwise) { return holds ? std::string() : otherwise; }

const ShapedFile kShapedFiles[] = {
    {"OneSectionAnd30MegabytesOfEmptyLines",
     [] { return "[s]\r\nName=n\r\n" + Repeat("\r\n", 15u << 20) + "Force=5\r\n"; },
     {{{"get", "FILE", "s", "Force"}, 0, [](const ChildResult& r) { return Expect(r.out == "5\n", "not 5"); }},
      {{"get", "FILE", "s", "Luck"}, 1, [](const ChildResult& r) { return Expect(r.out.empty(), "a value"); }},
      {{"set", "--quiet", "FILE", "s", "Luck", "7"}, 0, nullptr},
      {{"get", "FILE", "s", "Luck"}, 0, [](const ChildResult& r) { return Expect(r.out == "7\n", "not 7"); }}}},
    {"ThirtyMegabytesOfCarriageReturns",
     [] { return "[s]\rName=n\r" + Repeat("\r", 30u << 20) + "Force=5\r"; },
     {{{"get", "FILE", "s", "Force"}, 0, [](const ChildResult& r) { return Expect(r.out == "5\n", "not 5"); }},
      {{"set", "--quiet", "FILE", "s", "Force", "6"}, 0, nullptr},
      {{"get", "FILE", "s", "Force"}, 0, [](const ChildResult& r) { return Expect(r.out == "6\n", "not 6"); }}}},
    {"ThirtyMegabytesOfEmptySectionLines",
     [] { return Repeat("[n]\n", kEmptySectionLines); },
     {{{"sections", "FILE"},
       0,
       [](const ChildResult& r) { return Expect(LineCount(r.out) == kEmptySectionLines, "not every section listed"); }},
      {{"get", "FILE", "n", "Name"}, 1, nullptr}}},
    {"AMillionTinySections",
     [] {
       std::string bytes;
       for (std::size_t i = 0; i < kTinySections; ++i) bytes += "[t" + std::to_string(i) + "]\r\n";
       return bytes;
     },
     {{{"check", "FILE"},
       1,
       [](const ChildResult& r) {
         return Expect(LineCount(r.out) == kTinySections && r.out.starts_with("t0: "), "not one message per thing");
       }},
      {{"sections", "FILE"},
       0,
       [](const ChildResult& r) { return Expect(LineCount(r.out) == kTinySections, "not every section listed"); }},
      {{"show", "FILE", "t" + std::to_string(kTinySections - 1)},
       0,
       [](const ChildResult& r) { return Expect(r.out.starts_with("Name="), "no thing shown"); }}}},
    {"AValueOf200Megabytes",
     [] { return "[s]\r\nName=" + std::string(200u << 20, 'A') + "\r\nForce=5\r\n"; },
     {{{"show", "FILE", "s"},
       0,
       [](const ChildResult& r) {
         return Expect(r.out.size() > (200u << 20) && r.out.find("\nForce=5\n") != std::string::npos,
                       "not shown whole");
       }},
      {{"get", "FILE", "s", "Name"},
       0,
       [](const ChildResult& r) { return Expect(r.out.size() == (200u << 20) + 1, "the value was cut"); }}}},
};

class BoundedThingsFile : public ::testing::TestWithParam<ShapedFile> {};

TEST_P(BoundedThingsFile, EveryCommandEndsWithinThreeTimesTheFile) {
  ScratchFolder folder;
  const std::string path = folder.File("things.prt");
  std::size_t size = 0;
  {
    const std::string bytes = GetParam().bytes();
    size = bytes.size();
    WriteBytes(path, bytes);
  }
  for (const ToolRun& run : GetParam().runs) {
    std::vector<std::string> commandLine = {TOLVEK_PRT_PROGRAM};
    for (const std::string& word : run.words) commandLine.push_back(word == "FILE" ? path : word);
    ChildOptions options = ChildOptions().InFolder(folder.Path()).WithTimeLimit(kHangGuard);
    if (kBoundsMemory) options.WithMemoryLimit(3 * size + kProgramBytes);
    const ChildResult result = RunProgram(commandLine, options);
    const std::string what = run.words.front();
    ASSERT_FALSE(result.timedOut) << what << " did not end";
    EXPECT_TRUE(result.Exited(run.exitCode))
        << what << ": exit " << result.exitCode << ", signal " << result.signal << ", " << result.err.substr(0, 500);
    if (run.check) {
      EXPECT_EQ(run.check(result), "") << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoundedThingsFile, ::testing::ValuesIn(kShapedFiles),
                         [](const ::testing::TestParamInfo<ShapedFile>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tolvek::test
