// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Messages.h"

#include "rules/ThingChecks.h"

namespace tolvek {

// Words a rule message by its kind, using the name or the id only where that kind needs it; a
// value outside the enumeration gives an empty text.
std::string MessageText(const RuleMessage& message) {
  switch (message.kind) {
    case RuleMessage::Kind::AntiAmuletsPositive: return std::string(kAntiAmuletsWarning);
    case RuleMessage::Kind::AntiSkillsPositive: return std::string(kAntiSkillsWarning);
    case RuleMessage::Kind::FaultyThing: return FaultyThingMessage(message.name);
    case RuleMessage::Kind::IdStartBelowRange: return "Error: ID=" + std::to_string(message.id);
  }
  return {};
}

}  // namespace tolvek
