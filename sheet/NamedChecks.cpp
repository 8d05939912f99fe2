/*
 * Runs the thing checks for a list of identifiers and collects what they report.
 */
#include "sheet/NamedChecks.h"

#include "rules/ThingChecks.h"

namespace tolvek::sheet {

CheckReport CheckThingsNamed(ini::IniFile& file, const std::vector<std::string>& identifiers) {
  CheckReport report;
  file.WriteGroup([&] {
    for (const std::string& identifier : identifiers) {
      // Passes one identifier at a time, so that the callback knows which thing a message belongs
      // to.
      CheckAllThings(file, {identifier}, [&](const std::string& text) {
        const bool warning = text == kAntiAmuletsWarning || text == kAntiSkillsWarning;
        if (warning) {
          report.anyWarning = true;
        } else {
          // Any text other than the two warnings counts as an error.
          report.allComplete = false;
        }
        report.messages.push_back({identifier, text, warning});
      });
    }
  });
  return report;
}

}  // namespace tolvek::sheet
