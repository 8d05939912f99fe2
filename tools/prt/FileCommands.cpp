// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/FileCommands.h"

#include <ostream>

#include "ini/IniFile.h"
#include "tools/prt/LineOutput.h"

namespace tolvek::prt {
namespace {

// A longer name is printed piece by piece, never copied whole.
constexpr std::size_t kLongestBufferedName = 4096;

}  // namespace

int RunSections(const Context& context, const std::vector<std::string>& arguments) {
  ini::IniFile file(arguments[0]);
  file.CheckReadable();
  // One name at a time: a file of millions of sections makes no list of them.
  LineOutput lines(context.out);
  file.ForEachSection([&](std::string_view section) {
    if (section.size() > kLongestBufferedName) {
      lines.Flush();
      context.PrintTerminalText(context.out, section);
      context.out << '\n';
      return;
    }
    context.AppendTerminalText(lines.Text(), section);
    lines.EndLine();
  });
  lines.Flush();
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
