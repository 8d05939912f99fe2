// tolvek-prt: reads and writes things files from the command line.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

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
  out << "\nOptions, before or after the command:\n"
         "  --raw   names and values pass as bytes, not converted between UTF-8 and Windows-1251\n"
         "  --json  (check) one JSON object per thing\n"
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

int Run(const std::vector<std::string>& words) {
  tolvek::prt::Context context{false, false, std::cout, std::cerr};
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    if (optionsEnded || !word.starts_with("--")) {
      positional.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--raw") {
      context.raw = true;
    } else if (word == "--json") {
      context.json = true;
    } else if (word == "--help") {
      PrintUsage(std::cout);
      return tolvek::prt::kExitSuccess;
    } else {
      throw tolvek::prt::UsageError("unknown option " + word);
    }
  }
  if (positional.empty()) throw tolvek::prt::UsageError("no command given");
  const Command* command = FindCommand(positional.front());
  if (command == nullptr) throw tolvek::prt::UsageError("unknown command " + positional.front());
  if (context.json && !command->takesJson) {
    throw tolvek::prt::UsageError("--json is not an option of " + std::string(command->name));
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
