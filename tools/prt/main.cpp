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
  out << "Usage: tolvek-prt [--raw] COMMAND ARGUMENTS...\n"
         "Reads and writes things files (*.prt, INI text in Windows-1251).\n\nCommands:\n";
  std::size_t width = 0;
  for (const Command& command : Commands()) width = std::max(width, command.name.size() + 1 + command.arguments.size());
  for (const Command& command : Commands()) {
    const std::string synopsis = std::string(command.name) + " " + std::string(command.arguments);
    out << "  " << synopsis << std::string(width - synopsis.size() + 2, ' ') << command.summary << '\n';
  }
  out << "\nOptions:\n"
         "  --raw  names and values pass as bytes, not converted between UTF-8 and Windows-1251\n"
         "\nExit status: 0 done, 1 value or picture missing or a thing incomplete (check), 2 error or bad arguments.\n";
}

const Command* FindCommand(std::string_view name) {
  for (const Command& command : Commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

int Run(const std::vector<std::string>& words) {
  tolvek::prt::Context context{false, std::cout, std::cerr};
  std::size_t next = 0;
  for (; next < words.size() && words[next].starts_with("--"); ++next) {
    if (words[next] == "--raw") {
      context.raw = true;
    } else if (words[next] == "--help") {
      PrintUsage(std::cout);
      return tolvek::prt::kExitSuccess;
    } else {
      throw tolvek::prt::UsageError("unknown option " + words[next]);
    }
  }
  if (next == words.size()) throw tolvek::prt::UsageError("no command given");
  const Command* command = FindCommand(words[next]);
  if (command == nullptr) throw tolvek::prt::UsageError("unknown command " + words[next]);
  const std::vector<std::string> arguments(words.begin() + static_cast<std::ptrdiff_t>(next) + 1, words.end());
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
