// SPDX-License-Identifier: GPL-3.0-or-later
// Options stand anywhere on the command line, "--" ends them, and an option a command does not
// take is refused rather than read as a file name.
#include <gtest/gtest.h>

#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

// Runs tolvek-prt and tolvek-catalogue on small files in a scratch folder and compares exit codes
// and output with tables of cases. Each test makes its own folder and passes it to every run, so
// the bare file names in the cases are found there. Refusals are checked for their message and,
// for tolvek-prt, for leaving the folder as it was. The section name below is in Windows-1251
// bytes: --raw prints them as they are, and without it they come out as "Меч" in UTF-8.
const std::string kThings = "[b]\r\n[\xCC\xE5\xF7]\r\nName=\xCC\xE5\xF7\r\n";

TEST(PrtCommandLine, OptionsCountWhereverTheyStand) {
  ScratchFolder folder;
  WriteBytes(folder / "t.prt", kThings);
  // A file that really bears an option's name, so `sections -- --raw` succeeds only if the word
  // after "--" is taken as a file.
  WriteBytes(folder / "--raw", "[named --raw]\r\n");
  const std::string json = "{\"identifier\":\"b\"";
  // The exit code 1 has two sources here: `check` on this things file, and `get` for a key that is
  // missing, which still prints the given default. "-1" passes as a default without "--", while
  // "--default" needs it.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;  // the whole output, or its start when it ends with "{"
  } cases[] = {
      {{"--raw", "sections", "t.prt"}, 0, "b\n\xCC\xE5\xF7\n"},
      {{"sections", "--raw", "t.prt"}, 0, "b\n\xCC\xE5\xF7\n"},
      {{"sections", "t.prt", "--raw"}, 0, "b\n\xCC\xE5\xF7\n"},
      {{"sections", "t.prt"}, 0, "b\nМеч\n"},
      {{"get", "t.prt", "\xCC\xE5\xF7", "--raw", "Name"}, 0, "\xCC\xE5\xF7\n"},
      {{"check", "--json", "t.prt"}, 1, json},
      {{"check", "t.prt", "--json"}, 1, json},
      {{"--json", "check", "t.prt"}, 1, json},
      {{"sections", "--", "--raw"}, 0, "named --raw\n"},
      {{"get", "t.prt", "b", "missing", "--", "--default"}, 1, "--default\n"},
      {{"get", "t.prt", "b", "missing", "-1"}, 1, "-1\n"},
      {{"sections", "t.prt", "--help"}, 0, "Usage: tolvek-prt"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& word : c.arguments) line += word + " ";
    SCOPED_TRACE(line);
    const ProgramRun run = RunPrt(c.arguments, {.folder = folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // JSON and usage texts are compared by their start only; other output must match whole, line
    // ends included.
    if (c.out.starts_with('{') || c.out.starts_with("Usage")) {
      EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    } else {
      EXPECT_EQ(run.out, c.out);
    }
  }
}

// A single dash and digits is a value anywhere, but "--raw" is stored as one only because "--"
// stands before it.
TEST(PrtCommandLine, SetTakesValuesThatLookLikeOptionsAfterTheEndOfOptions) {
  ScratchFolder folder;
  WriteBytes(folder / "t.prt", "[s]\r\n");
  EXPECT_EQ(RunPrt({"set", "t.prt", "s", "Force", "-5"}, {.folder = folder.Path()}).exitCode, 0);
  EXPECT_EQ(RunPrt({"set", "t.prt", "s", "--", "Name", "--raw"}, {.folder = folder.Path()}).exitCode, 0);
  // The second run adds its key after the first one's, so this checks both the values and their
  // order.
  EXPECT_EQ(ReadBytes(folder / "t.prt"), "[s]\r\nForce=-5\r\nName=--raw\r\n");
}

TEST(PrtCommandLine, AnOptionThatDoesNotFitIsRefusedWithTheUsageAndNothingIsDone) {
  ScratchFolder folder;
  WriteBytes(folder / "t.prt", kThings);
  // In the last case "--" turns "--json" into a plain argument, so `check` sees two file names
  // instead of one and refuses the count, not the option.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"sections", "t.prt", "--rwa"}, "unknown option --rwa"},
      {{"set", "t.prt", "b", "k", "v", "--force"}, "unknown option --force"},
      {{"sections", "--json", "t.prt"}, "--json is not an option of sections"},
      {{"show", "t.prt", "b", "--json"}, "--json is not an option of show"},
      {{"--raw"}, "no command given"},
      {{"check", "--", "--json", "t.prt"}, "wrong number of arguments for check"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const ProgramRun run = RunPrt(c.arguments, {.folder = folder.Path()});
    EXPECT_EQ(run.exitCode, 2);
    // The message ends its line, and an empty line parts it from the usage.
    EXPECT_TRUE(run.err.starts_with("tolvek-prt: " + c.error + "\n\nUsage: tolvek-prt")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The `set` case would have changed this file had it run before its options were checked.
  EXPECT_EQ(ReadBytes(folder / "t.prt"), kThings);
  EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"t.prt"});
}

TEST(CatalogueCommandLine, OptionsAreHelpOrRefusedWhereverTheyStand) {
  ScratchFolder folder;
  WriteCatalogue(folder / "cat.db", {{-3, "GIF89a-not-read"}});
  // A valid catalogue under an option's name, so that "--" can be seen to make it readable.
  std::filesystem::copy_file(folder / "cat.db", folder / "--raw");
  // Both ends of the range, 1 and 60, are accepted; 0, 61 and the fraction 1.5 are refused. The
  // limit's value may be a word of its own or follow "=".
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string err;  // the start of the error output
  } cases[] = {
      {{"types", "cat.db"}, 0, "5\tОружие\n", ""},
      {{"types", "--", "--raw"}, 0, "5\tОружие\n", ""},
      {{"types", "cat.db", "--raw"}, 2, "", "tolvek-catalogue: unknown option --raw\n\nusage: tolvek-catalogue"},
      {{"--raw", "types", "cat.db"}, 2, "", "tolvek-catalogue: unknown option --raw\n\nusage: tolvek-catalogue"},
      {{"picture", "-3", "out.gif", "cat.db", "--force"}, 2, "", "tolvek-catalogue: unknown option --force"},
      {{"types", "cat.db", "--help"}, 0, "usage: tolvek-catalogue", ""},
      {{"-h", "pictures"}, 0, "usage: tolvek-catalogue", ""},
      // The time limit may only shorten the one a read has.
      {{"--time-limit", "1", "types", "cat.db"}, 0, "5\tОружие\n", ""},
      {{"types", "cat.db", "--time-limit=60"}, 0, "5\tОружие\n", ""},
      {{"types", "cat.db", "--time-limit=0"},
       2,
       "",
       "tolvek-catalogue: --time-limit needs whole seconds from 1 to 60, not \"0\"\n\nusage: tolvek-catalogue"},
      {{"types", "cat.db", "--time-limit", "61"},
       2,
       "",
       "tolvek-catalogue: --time-limit needs whole seconds from 1 to 60"},
      {{"types", "cat.db", "--time-limit=1.5"},
       2,
       "",
       "tolvek-catalogue: --time-limit needs whole seconds from 1 to 60"},
      {{"types", "cat.db", "--time-limit"}, 2, "", "tolvek-catalogue: --time-limit needs a number of seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    const ProgramRun run = RunCatalogueTool(c.arguments, {.folder = folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    // Any text starts with an empty string, so where no error is expected the output is checked to
    // be empty.
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    }
  }
  // A negative ID is an ID, not an option.
  EXPECT_EQ(RunCatalogueTool({"picture", "-3", "out.gif", "cat.db"}, {.folder = folder.Path()}).exitCode, 0);
  // The picture stored under -3 comes back byte for byte.
  EXPECT_EQ(ReadBytes(folder / "out.gif"), "GIF89a-not-read");
}

}  // namespace
}  // namespace tolvek::test
