// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/NamedChecks.h"

#include "rules/ThingChecks.h"

namespace tolvek::sheet {

// Runs CheckOneThing for each identifier inside one WriteGroup and gathers the messages in a
// single report: a FaultyThing message clears allComplete, a message of another kind sets
// anyWarning, and an empty list leaves the report complete.
CheckReport CheckThingsNamed(ini::IniFile& file, const std::vector<std::string>& identifiers) {
  CheckReport report;
  file.WriteGroup([&] {
    for (const std::string& identifier : identifiers) {
      CheckOneThing(file, identifier, [&](const RuleMessage& message) {
        const bool warning = message.kind != RuleMessage::Kind::FaultyThing;
        if (warning) {
          report.anyWarning = true;
        } else {
          report.allComplete = false;
        }
        report.messages.push_back({identifier, MessageText(message), warning});
      });
    }
  });
  return report;
}

}  // namespace tolvek::sheet
