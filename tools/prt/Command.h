// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of tolvek-prt: one table, one small run function per subcommand.
#include <cstddef>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/CommandWords.h"

namespace tolvek::prt {

// Exit codes of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitMissing = 1;
inline constexpr int kExitError = 2;

// Arguments that do not fit the subcommand; the program prints its usage text.
using tools::UsageError;

// What a subcommand runs with. Names and values reach the file in Windows-1251 and come back to
// the terminal in UTF-8, unless raw is set, when bytes pass unchanged. File names are never
// converted.
struct Context {
  bool raw = false;
  std::ostream& out;
  std::ostream& err;

  // Throws std::runtime_error naming `what` when the text holds a character Windows-1251 lacks.
  std::string FileText(std::string_view terminalText, std::string_view what) const;
  // A name, value or message of the file as the terminal shows it: in UTF-8 (bytes as they are
  // when raw), every control character escaped as \xNN, so that a name cannot send the terminal
  // an escape sequence.
  std::string TerminalText(std::string_view fileText) const;
  // Writes TerminalText(fileText) to the stream piece by piece: a value of a gigabyte is not
  // converted into a second copy of itself first.
  void PrintTerminalText(std::ostream& stream, std::string_view fileText) const;
  // Appends TerminalText(fileText): a text of printable ASCII alone as it is, with no copy made.
  void AppendTerminalText(std::string& text, std::string_view fileText) const;
  // The same for a message in UTF-8 that quotes the file's texts.
  static std::string TerminalMessage(std::string_view utf8);
  static void AppendTerminalMessage(std::string& out, std::string_view utf8);
  // Writes a value as it is, only converted (get's output, which a script reads back).
  void PrintValue(std::ostream& stream, std::string_view fileText) const;
};

// No upper bound on a command's arguments.
inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

struct Command {
  std::string_view name;
  std::string_view arguments;  // as the usage text shows them
  std::string_view summary;
  std::size_t minArguments;
  std::size_t maxArguments;
  // The command reads its own options (--json, --format …) among its arguments: every word after
  // the command but --raw reaches it as it stands. Otherwise a word beginning with -- is refused.
  bool ownOptions;
  // Returns the exit code; throws for errors (exit code 2).
  int (*run)(const Context& context, const std::vector<std::string>& arguments);
};

std::span<const Command> Commands();

}  // namespace tolvek::prt
