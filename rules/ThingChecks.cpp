#include "rules/ThingChecks.h"

#include "ini/Cp1251.h"
#include "model/StatTable.h"
#include "model/ThingKeys.h"

namespace tolvek {

namespace {

bool AnyPositive(const StatReader& readInteger, StatGroup group) {
  for (const StatInfo& stat : kStats) {
    if (stat.group == group && readInteger(stat.key, 0) > 0) return true;
  }
  return false;
}

}  // namespace

ThingFindings ExamineThing(const StatReader& readInteger) {
  ThingFindings findings;
  findings.antiAmuletsPositive = AnyPositive(readInteger, StatGroup::AntiAmulets);
  findings.antiSkillsPositive = AnyPositive(readInteger, StatGroup::AntiSkills);
  for (const StatInfo& stat : kStats) {
    if (readInteger(stat.key, MissingStatSentinel) == MissingStatSentinel) {
      findings.complete = false;
      findings.firstMissingStat = stat.key;
      break;
    }
  }
  return findings;
}

ThingFindings ExamineThing(ini::IniFile& file, std::string_view identifier) {
  return ExamineThing([&](std::string_view key, std::int32_t defaultValue) {
    return file.ReadInteger(identifier, key, defaultValue);
  });
}

bool CheckThing(ini::IniFile& file, std::string_view identifier, const MessageSink& message) {
  const ThingFindings findings = ExamineThing(file, identifier);
  if (findings.antiAmuletsPositive) Tell(message, kAntiAmuletsWarning);
  if (findings.antiSkillsPositive) Tell(message, kAntiSkillsWarning);
  return findings.complete;
}

void CheckAllThings(ini::IniFile& file, const std::vector<std::string>& identifiers, const MessageSink& message) {
  for (const std::string& identifier : identifiers) {
    if (!CheckThing(file, identifier, message)) {
      Tell(message, FaultyThingMessage(ini::Cp1251ToUtf8(file.ReadString(identifier, kNameKey, ""))));
    }
  }
}

std::string FaultyThingMessage(std::string_view utf8Name) {
  std::string text(kFaultyThingError);
  text += '"';
  text += utf8Name;
  text += '"';
  return text;
}

}  // namespace tolvek
