// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

// No current folder is set for the child here, so the tests pass full paths taken from their
// ScratchFolder.
ChildResult RunTool(const std::vector<std::string>& arguments) {
  std::vector<std::string> commandLine = {TOLVEK_PRT_PROGRAM};
  commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
  return RunProgram(commandLine);
}

TEST(PrtTool, ListsSectionsInFileOrderConvertedToUtf8) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  // A name longer than the lines gathered for one write goes out piece by piece, between them.
  std::string longName, longShown, longRaw;
  // Each round adds a letter and a control byte. After 3000 rounds the name is 6000 bytes in the
  // file, 18000 as UTF-8 with escapes (2+4 a round) and 15000 with --raw (1+4), so conversion and
  // escaping are both tested across the boundaries of separate writes.
  for (int i = 0; i < 3000; ++i) {
    longName += "\xCC\x07";
    longShown += "М\\x07";
    longRaw += "\xCC\\x07";
  }
  // [b] appears twice and must be listed twice: the listing neither merges nor sorts. The long
  // name stands between short ones to show that the order holds around it.
  WriteBytes(name, "[b]\r\n[\xCC\xE5\xF7]\r\n[" + longName + "]\r\n[a]\r\n[b]\r\n");
  const ChildResult utf8 = RunTool({"sections", name});
  EXPECT_EQ(utf8.exitCode, 0) << utf8.err;
  EXPECT_EQ(utf8.out, "b\nМеч\n" + longShown + "\na\nb\n");
  const ChildResult raw = RunTool({"--raw", "sections", name});
  EXPECT_EQ(raw.out, "b\n\xCC\xE5\xF7\n" + longRaw + "\na\nb\n");
}

TEST(PrtTool, GetOfAMissingValueExitsWithOneAndPrintsTheDefault) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[s]\r\nk=\"quoted\"\r\nempty=\r\n");
  // A key that is present but empty exits with 0 and ignores the fallback; only an absent one
  // exits with 1. A missing file counts as a missing value, not as an error. Section and key names
  // match without regard to case, and the quotes around a value are removed.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
  } cases[] = {
      {{"get", name, "s", "k"}, 0, "quoted\n"},
      {{"get", name, "S", "K", "fallback"}, 0, "quoted\n"},
      {{"get", name, "s", "empty", "fallback"}, 0, "\n"},
      {{"get", name, "s", "missing"}, 1, ""},
      {{"get", name, "s", "missing", "fallback"}, 1, "fallback\n"},
      {{"get", name, "nowhere", "k", "Меч"}, 1, "Меч\n"},
      {{"get", folder.File("absent.prt"), "s", "k"}, 1, ""},
  };
  for (const auto& c : cases) {
    const ChildResult outcome = RunTool(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments[3] << outcome.err;
    EXPECT_EQ(outcome.out, c.out) << c.arguments[3];
  }
}

TEST(PrtTool, SetThenGetRoundTripsCyrillicThroughWindows1251) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[sword]\r\nID=1\r\n");
  const ChildResult set = RunTool({"set", name, "Меч", "Name", "Большой меч"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  // A section that does not exist yet goes to the end, with existing lines untouched and CR LF
  // after each new one. The bytes are compared directly, since a `get` alone could hide a wrong
  // encoding that it undoes itself.
  EXPECT_EQ(ReadBytes(name), "[sword]\r\nID=1\r\n[\xCC\xE5\xF7]\r\nName=\xC1\xEE\xEB\xFC\xF8\xEE\xE9 \xEC\xE5\xF7\r\n");
  // Asks in another letter case, Cyrillic included, so ignoring case may not be limited to ASCII.
  const ChildResult get = RunTool({"get", name, "мЕЧ", "name"});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "Большой меч\n");
  // The single byte CC is М in Windows-1251 but is not valid UTF-8 alone, so it survives only if
  // --raw skips conversion both ways.
  const ChildResult raw = RunTool({"--raw", "set", name, "sword", "Name", "\xCC"});
  EXPECT_EQ(raw.exitCode, 0) << raw.err;
  EXPECT_EQ(RunTool({"--raw", "get", name, "sword", "Name"}).out, "\xCC\n");
}

TEST(PrtTool, BadArgumentsAndErrorsExitWithTwo) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[s]\r\nk=1\r\n");
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* inMessage;
  } cases[] = {
      {"no command", {}, "Usage: tolvek-prt"},
      {"unknown command", {"frobnicate", name}, "Usage: tolvek-prt"},
      {"unknown option", {"--cooked", "sections", name}, "Usage: tolvek-prt"},
      {"too few arguments", {"get", name, "s"}, "Usage: tolvek-prt"},
      {"too many arguments", {"set", name, "s", "k", "v", "w"}, "Usage: tolvek-prt"},
      {"a character Windows-1251 lacks", {"set", name, "s", "k", "日本"}, "Windows-1251"},
      {"a refused name", {"set", name, "a]b", "k", "v"}, "cannot hold \"]\""},
      {"a missing folder", {"set", folder.File("missing/t.prt"), "s", "k", "v"}, "Unable to write to "},
  };
  for (const auto& c : cases) {
    const ChildResult outcome = RunTool(c.arguments);
    EXPECT_EQ(outcome.exitCode, 2) << c.what;
    EXPECT_NE(outcome.err.find(c.inMessage), std::string::npos) << c.what << ": " << outcome.err;
    // Usage and errors belong on the error stream. A script that captures the output must not
    // receive them as data.
    EXPECT_EQ(outcome.out, "") << c.what;
  }
  // Checked once after all cases: none of the refused `set` calls may have altered the file.
  EXPECT_EQ(ReadBytes(name), "[s]\r\nk=1\r\n");
}

}  // namespace
}  // namespace tolvek::test
