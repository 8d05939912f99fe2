#include "tools/prt/FileCommands.h"

#include <ostream>

#include "ini/IniFile.h"

namespace tolvek::prt {

int RunSections(const Context& context, const std::vector<std::string>& arguments) {
  ini::IniFile file(arguments[0]);
  file.CheckReadable();
  // One name at a time: a file of millions of sections makes no list of them.
  file.ForEachSection([&](std::string_view section) {
    context.PrintTerminalText(context.out, section);
    context.out << '\n';
  });
  return kExitSuccess;
}

int RunGet(const Context& context, const std::vector<std::string>& arguments) {
  ini::IniFile file(arguments[0]);
  file.CheckReadable();
  const auto value =
      file.ReadValue(context.FileText(arguments[1], "section name"), context.FileText(arguments[2], "key"));
  if (!value) {
    if (arguments.size() > 3) context.out << arguments[3] << '\n';
    return kExitMissing;
  }
  context.PrintValue(context.out, *value);
  context.out << '\n';
  return kExitSuccess;
}

}  // namespace tolvek::prt
