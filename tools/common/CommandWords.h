// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the tools, read one way for all of them: options wherever they stand, "--"
// ending them, the first other word naming the command. A word is an option when it begins with
// "--" or is the name of one ("-h"), so "-3" and "-" are arguments.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::tools {

// A command line the program cannot read: it prints the message and its usage text, and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Option {
  enum class Kind {
    Flag,    // given or not
    Valued,  // takes the next word as its value, whatever it is
    Help,    // the program prints its usage: no later word is read
  };
  std::string_view name;
  Kind kind = Kind::Flag;
  // The UsageError when a Valued option ends the line; empty: "NAME needs a value".
  std::string_view missingValue = {};
  // A Valued option also given as one word, NAME=VALUE.
  bool joinedValue = false;
  // Checks each value as it is read, throwing UsageError for a bad one, so that a bad value is
  // told before anything later on the line.
  std::function<void(const std::string& value)> check = {};
};

// The words of a command line, split.
struct CommandWords {
  std::set<std::string> flags;                             // the flags that were given
  std::map<std::string, std::vector<std::string>> values;  // each valued option's values, as often as given
  std::vector<std::string> positional;
  bool help = false;  // a Help option was given; the words after it were not read

  bool Has(std::string_view flag) const { return flags.contains(std::string(flag)); }
  // The last value given for the option, if any.
  std::optional<std::string> Value(std::string_view option) const;
};

// Splits the words: every option must be one of `options`, else UsageError "unknown option W".
CommandWords SplitWords(const std::vector<std::string>& words, std::span<const Option> options);
// The same with flags and valued options named alone.
CommandWords SplitWords(const std::vector<std::string>& words, std::initializer_list<std::string_view> flags,
                        std::initializer_list<std::string_view> valued);

// A command line of a program with commands.
struct CommandLine {
  CommandWords program;  // the program's own options; positional is empty
  std::string command;
  std::vector<std::string> arguments;  // the words after the command, and any it took from before it
};

// What a program says of its commands while its command line is read.
struct CommandHooks {
  // Whether the command reads its own options among its arguments. Such a command gets every
  // word after its name as it stands (a "--" too), but the program's flags and valued options
  // before a "--", and the options that stood before its name. Throws UsageError for a word that
  // names no command. Empty: no command reads its own options, and an unknown option is refused
  // at once.
  std::function<bool(const std::string& command)> readOwnOptions = {};
  // The error for an option that is neither the program's nor read by the command (nullptr: no
  // command named yet); empty: UsageError "unknown option W".
  std::function<UsageError(const std::string& option, const std::string* command)> refuse = {};
};

// Reads the command line; UsageError "no command given" when no word names one, unless help was
// asked for.
CommandLine ReadCommandLine(const std::vector<std::string>& words, std::span<const Option> programOptions,
                            const CommandHooks& commands = {});

}  // namespace tolvek::tools
