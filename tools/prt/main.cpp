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

void PrintUsage(std::ostream& out) {
  out << "Usage: tolvek-prt [OPTIONS] COMMAND ARGUMENTS...\n"
         "Reads and writes things files (*.prt, INI text in Windows-1251).\n\nCommands:\n";
  std::size_t width = 0;
  for (const Command& command : Commands()) width = std::max(width, command.name.size() + 1 + command.arguments.size());
  for (const Command& command : Commands()) {
    const std::string synopsis = std::string(command.name) + " " + std::string(command.arguments);
    out << "  " << synopsis << std::string(width - synopsis.size() + 2, ' ') << command.summary << '\n';
  }
  out << "\nOptions, before or after the command (a command's own options, shown above, follow its name):\n"
         "  --raw   names and values pass as bytes, not converted between UTF-8 and Windows-1251\n"
         "  --help  this text\n"
         "  --      every later word is an argument, even one that begins with --\n"
         "\nExit status: 0 done, 1 value or picture missing or a thing incomplete (check), 2 error, bad arguments\n"
         "or a FILE that cannot be read (a folder, a device, a pipe, no permission).\n";
}

const Command* FindCommand(std::string_view name) {
  for (const Command& command : Commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// An option that is not the program's own: the command's, if it reads its own options.
void RefuseOption(const std::string& option, const Command* command) {
  if (option == "--json") {
    throw tolvek::prt::UsageError("--json is not an option of " +
                                  (command != nullptr ? std::string(command->name) : std::string("the program")));
  }
  throw tolvek::prt::UsageError("unknown option " + option);
}

int Run(const std::vector<std::string>& words) {
  tolvek::prt::Context context{false, std::cout, std::cerr};
  std::vector<std::string> positional;
  std::vector<std::string> beforeCommand;  // options given before the command's name
  const Command* command = nullptr;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    if (word == "--raw" && !optionsEnded) {
      context.raw = true;
    } else if (command != nullptr && command->ownOptions) {
      optionsEnded = optionsEnded || word == "--";
      positional.push_back(word);
    } else if (optionsEnded || !word.starts_with("--")) {
      positional.push_back(word);
      if (command == nullptr) {
        command = FindCommand(word);
        if (command == nullptr) throw tolvek::prt::UsageError("unknown command " + word);
        if (command->ownOptions) {
          positional.insert(positional.end(), beforeCommand.begin(), beforeCommand.end());
        } else if (!beforeCommand.empty()) {
          RefuseOption(beforeCommand.front(), command);
        }
      }
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help") {
      PrintUsage(std::cout);
      return tolvek::prt::kExitSuccess;
    } else if (command == nullptr) {
      beforeCommand.push_back(word);
    } else {
      RefuseOption(word, command);
    }
  }
  if (command == nullptr) {
    if (!beforeCommand.empty()) RefuseOption(beforeCommand.front(), nullptr);
    throw tolvek::prt::UsageError("no command given");
  }
  const std::vector<std::string> arguments(positional.begin() + 1, positional.end());
  if (arguments.size() < command->minArguments || arguments.size() > command->maxArguments) {
    throw tolvek::prt::UsageError("wrong number of arguments for " + std::string(command->name));
  }
  return command->run(context, arguments);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // A save cut short earlier that an open of a things file put right: said on the error stream.
  tolvek::ini::SetRewriteNoticeListener([](const tolvek::ini::RewriteNotice& notice) {
    std::cerr << "tolvek-prt: " << tolvek::ini::EnglishText(notice) << '\n';
  });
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
