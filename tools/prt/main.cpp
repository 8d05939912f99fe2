// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-prt: reads and writes things files from the command line.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "ini/RewriteNotice.h"
#include "tools/prt/Command.h"

namespace {

using tolvek::prt::Command;
using tolvek::prt::Commands;

// Turns the command line into one call of a command from the Commands() table. main passes the
// words to Run, which has ReadCommandLine separate the program's options from the command, with
// FindCommand and RefuseOption behind its hooks, then checks the argument count and calls the
// command. Failures travel as exceptions to main, which prints them on the error stream and
// returns kExitError. PrintUsage reads the same table, so the help lists the commands that can be
// run.
void PrintUsage(std::ostream& out) {
  out << "Usage: tolvek-prt [OPTIONS] COMMAND ARGUMENTS...\n"
         "Reads and writes things files (*.prt, INI text in Windows-1251).\n\nCommands:\n";
  // The longest name, space and arguments: "show" with "FILE IDENTIFIER" counts 4 + 1 + 15 = 20.
  std::size_t width = 0;
  for (const Command& command : Commands()) width = std::max(width, command.name.size() + 1 + command.arguments.size());
  for (const Command& command : Commands()) {
    const std::string synopsis = std::string(command.name) + " " + std::string(command.arguments);
    // width is never less than the synopsis, so this unsigned subtraction cannot wrap. With a
    // width of 20, a synopsis of 12 gets 10 spaces and the longest gets 2.
    out << "  " << synopsis << std::string(width - synopsis.size() + 2, ' ') << command.summary << '\n';
  }
  out << "\nCATALOGUE OPTIONS of show and picture, after the command's name:\n"
         "  --catalogue DB            the catalogue of stock pictures: db.mdb in the current folder unless given\n"
         "  --catalogue-code-page CP  read an Access 97 catalogue's text in code page CP (1251 for Russian text)\n"
         "                            in place of the one its header names\n";
  out << "\nOptions, before or after the command (a command's own options, shown above, follow its name):\n"
         "  --raw   names and values pass as bytes, not converted between UTF-8 and Windows-1251\n"
         "  --help  this text\n"
         "  --      every later word is an argument, even one that begins with --\n"
         "\nExit status: 0 done, 1 value or picture missing, a thing incomplete (check), merge conflicts (merge,\n"
         "check) or none to resolve (resolve), 2 error, bad arguments or a FILE that cannot be read (a folder, a\n"
         "device, a pipe, no permission).\n";
}

const Command* FindCommand(std::string_view name) {
  for (const Command& command : Commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// An option that is neither the program's nor read by the command.
tolvek::tools::UsageError RefuseOption(const std::string& option, const std::string* command) {
  // command may be null, and the refusal then names the program instead.
  if (option == "--json") {
    return tolvek::tools::UsageError("--json is not an option of " + (command != nullptr ? *command : "the program"));
  }
  return tolvek::tools::UsageError("unknown option " + option);
}

const tolvek::tools::Option kProgramOptions[] = {
    {.name = "--raw"},
    {.name = "--help", .kind = tolvek::tools::Option::Kind::Help},
};

int Run(const std::vector<std::string>& words) {
  const tolvek::tools::CommandHooks commands{
      .readOwnOptions =
          [](const std::string& name) {
            const Command* command = FindCommand(name);
            // Throwing here also keeps Run from dereferencing a null command further down.
            if (command == nullptr) throw tolvek::prt::UsageError("unknown command " + name);
            return command->ownOptions;
          },
      .refuse = RefuseOption,
  };
  const tolvek::tools::CommandLine line = tolvek::tools::ReadCommandLine(words, kProgramOptions, commands);
  // Help is answered before the command is looked up or its arguments counted.
  if (line.program.help) {
    PrintUsage(std::cout);
    return tolvek::prt::kExitSuccess;
  }
  const Command& command = *FindCommand(line.command);
  // The count includes the command's own options, since commands such as RunMerge split those off
  // themselves.
  if (line.arguments.size() < command.minArguments || line.arguments.size() > command.maxArguments) {
    throw tolvek::prt::UsageError("wrong number of arguments for " + std::string(command.name));
  }
  const tolvek::prt::Context context{line.program.Has("--raw"), std::cout, std::cerr};
  return command.run(context, line.arguments);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // A save cut short earlier that an open of a things file put right: said on the error stream.
  tolvek::ini::SetRewriteNoticeListener([](const tolvek::ini::RewriteNotice& notice) {
    // Kept off standard output, which carries the commands' results.
    std::cerr << "tolvek-prt: " << tolvek::ini::EnglishText(notice) << '\n';
  });
  // Handlers are tried in order, so the one for usage errors stands first and adds the usage text;
  // other failures get their message alone.
  try {
    return Run(words);
  } catch (const tolvek::prt::UsageError& e) {
    std::cerr << "tolvek-prt: " << e.what() << "\n\n";
    PrintUsage(std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "tolvek-prt: " << e.what() << '\n';
  }
  return tolvek::prt::kExitError;
}
