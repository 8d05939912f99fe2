// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/CheckReport.h"

#include <ostream>

namespace tolvek::prt {

// Runs the checks once, prints their messages in order and returns the same report to the caller.
// Identifiers are file bytes and need TerminalText; messages are already UTF-8, so TerminalMessage
// serves them.
sheet::CheckReport PrintNamedChecks(const Context& context, ini::IniFile& file,
                                    const std::vector<std::string>& identifiers) {
  sheet::CheckReport report = sheet::CheckThingsNamed(file, identifiers);
  for (const sheet::NamedMessage& message : report.messages) {
    context.out << context.TerminalText(message.identifier) << ": " << Context::TerminalMessage(message.text) << '\n';
  }
  return report;
}

}  // namespace tolvek::prt
