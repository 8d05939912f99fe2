// SPDX-License-Identifier: GPL-3.0-or-later
// The tools' one reader of command lines, on the lines of a program whose commands may read their
// own options (as tolvek-prt's do) and of one whose options take values (as tolvek-catalogue's).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/CommandWords.h"

namespace tolvek::test {
namespace {

using tools::Option;

// Runs tables of word lists through tools::ReadCommandLine and tools::SplitWords and compares what
// comes back with expected text. Read flattens a whole CommandLine, or the UsageError thrown
// instead, into one string by way of Joined, so a single table column can hold successes and
// refusals alike. The first test steers the reader with hooks, the second passes empty hooks and
// leaves everything to the option table, and the third splits words without a program around them.
// Joined puts one space between words, so a word that itself holds a space would look like two.
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The line as read, "COMMAND [ARGUMENTS] flags=FLAGS help", or "error: MESSAGE".
std::string Read(const std::vector<std::string>& words, std::span<const Option> options,
                 const tools::CommandHooks& hooks) {
  try {
    const tools::CommandLine line = tools::ReadCommandLine(words, options, hooks);
    std::string text = line.command + " [" + Joined(line.arguments) + "]";
    for (const std::string& flag : line.program.flags) text += " " + flag;
    // Values keep the order of the line: "--db=a.db" and a later "--db b.db" read as "--db=a.db
    // b.db".
    for (const auto& [name, values] : line.program.values) text += " " + name + "=" + Joined(values);
    return line.program.help ? text + " help" : text;
  } catch (const tools::UsageError& error) {
    // Only a UsageError becomes text; any other exception escapes and fails the test.
    return std::string("error: ") + error.what();
  }
}

TEST(CommandWords, ACommandThatReadsItsOwnOptionsGetsTheLineAsItStandsButTheProgramsFlags) {
  const Option options[] = {{.name = "--raw"}, {.name = "--help", .kind = Option::Kind::Help}};
  const tools::CommandHooks hooks{
      .readOwnOptions =
          [](const std::string& command) {
            // Refusing the name here is what makes "bogus --help" an error rather than a request
            // for help.
            if (command != "plain" && command != "own") throw tools::UsageError("unknown command " + command);
            return command == "own";
          },
      .refuse =
          [](const std::string& option, const std::string* command) {
            // A null command means the line named none. For "--x plain a" the refusal names plain,
            // so it has to wait until the command is known.
            return tools::UsageError(option + " is not an option of " + (command ? *command : "the program"));
          }};
  // For own, "--raw" before "--" goes to the program, while "--help", "--" and all that follows
  // stay arguments. For plain, "--" is dropped and only ends the options. Help ends the reading,
  // so "--x" after it is not refused.
  const struct {
    std::vector<std::string> words;
    std::string read;
  } cases[] = {
      {{"own", "--x", "a", "--raw", "--help", "--", "--raw"}, "own [--x a --help -- --raw] --raw"},
      {{"--x", "--raw", "own", "a"}, "own [--x a] --raw"},
      {{"--x", "plain", "a"}, "error: --x is not an option of plain"},
      {{"plain", "a", "--x"}, "error: --x is not an option of plain"},
      {{"--x"}, "error: --x is not an option of the program"},
      {{"plain", "--raw", "a", "--", "--raw", "-1"}, "plain [a --raw -1] --raw"},
      {{"--", "--raw"}, "error: unknown command --raw"},
      {{"--", "own", "--raw"}, "own [--raw]"},
      {{"plain", "--help", "--x"}, "plain [] help"},
      {{"--x", "--help"}, " [] help"},
      {{"bogus", "--help"}, "error: unknown command bogus"},
      {{"--raw"}, "error: no command given"},
      {{}, "error: no command given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.words));
    EXPECT_EQ(Read(c.words, options, hooks), c.read);
  }
}

TEST(CommandWords, ValuedOptionsTakeTheNextWordOrTheirJoinedValueAndAreCheckedInOrder) {
  // Only --db sets joinedValue, so "--db=a.db" is split but "--limit=1" is an unknown option.
  // --limit has no missingValue and gets the general message.
  const Option options[] = {
      {.name = "--db", .kind = Option::Kind::Valued, .missingValue = "--db needs a file", .joinedValue = true},
      {.name = "--limit",
       .kind = Option::Kind::Valued,
       .check =
           [](const std::string& value) {
             // Values are checked as they are met: "--limit 3 -h" fails on 3, while "-h --limit 3"
             // has already stopped at help.
             if (value != "1" && value != "2") throw tools::UsageError("bad limit " + value);
           }},
      {.name = "-h", .kind = Option::Kind::Help},
  };
  const struct {
    std::vector<std::string> words;
    std::string read;
  } cases[] = {
      {{"types", "--db", "--x"}, "types [] --db=--x"},
      {{"--db=a.db", "types", "--db", "b.db", "-3", "-"}, "types [-3 -] --db=a.db b.db"},
      {{"types", "--db"}, "error: --db needs a file"},
      {{"types", "--limit"}, "error: --limit needs a value"},
      {{"types", "--limit=1"}, "error: unknown option --limit=1"},
      {{"--limit", "3", "--x", "types"}, "error: bad limit 3"},
      {{"--limit", "3", "-h"}, "error: bad limit 3"},
      {{"-h", "--limit", "3"}, " [] help"},
      {{"types", "--x", "-h"}, "error: unknown option --x"},
      {{"types", "--", "-h", "--db"}, "types [-h --db]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.words));
    EXPECT_EQ(Read(c.words, options, {}), c.read);
  }
}

TEST(CommandWords, ACommandsOwnWordsSplitIntoFlagsValuesAndTheRest) {
  const tools::CommandWords words =
      tools::SplitWords({"--dry-run", "f.prt", "--type", "5", "--type", "7", "--", "--all"}, {"--dry-run"}, {"--type"});
  EXPECT_TRUE(words.Has("--dry-run"));
  // Value gives the last of repeated values; the map keeps 5 and 7 in order.
  EXPECT_EQ(words.Value("--type"), "7");
  EXPECT_EQ(words.values.at("--type"), (std::vector<std::string>{"5", "7"}));
  // "--all" is no declared flag and would be refused before "--"; after it, it is plain text.
  EXPECT_EQ(words.positional, (std::vector<std::string>{"f.prt", "--all"}));
  EXPECT_THROW(tools::SplitWords({"--type"}, {}, {"--type"}), tools::UsageError);
  EXPECT_THROW(tools::SplitWords({"--type=5"}, {}, {"--type"}), tools::UsageError);
}

}  // namespace
}  // namespace tolvek::test
