// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ThingChecks.h"

#include <array>
#include <optional>

#include "ini/Cp1251.h"
#include "ini/IntegerText.h"
#include "ini/KeySet.h"
#include "model/StatTable.h"
#include "model/ThingKeys.h"

namespace tolvek {

namespace {

// Examines a thing's stats for positive anti-stats and for missing values, and sends the results
// as messages. One ExamineThing asks a callback for each value, the other fetches the section's
// texts in a single ReadValues call; both fill ThingFindings. TellFindings sends the warnings and
// returns completeness, CheckOneThing adds the error that names the thing, and CheckAllThings
// repeats this for a list within one ReadGroup.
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
    // The sentinel is passed as the default, so getting it back marks the stat as missing. A
    // default of 0 could not be told from a stored 0.
    if (readInteger(stat.key, MissingStatSentinel) == MissingStatSentinel) {
      findings.complete = false;
      findings.firstMissingStat = stat.key;
      break;
    }
  }
  return findings;
}

// The same findings as ExamineThing(StatReader), with each stat's text read once: a stat is read
// as an integer with the default 0 for the warnings and with the sentinel for completeness.
ThingFindings ExamineThing(ini::IniFile& file, std::string_view identifier) {
  // Built on the first call and kept. The keys follow the order of kStats, so that texts[i] below
  // belongs to kStats[i].
  static const std::array<std::string_view, kStatCount> keys = [] {
    std::array<std::string_view, kStatCount> names{};
    for (std::size_t i = 0; i < kStatCount; ++i) names[i] = kStats[i].key;
    return names;
  }();
  static const ini::KeySet stats(keys.data(), keys.size());
  std::array<std::optional<std::string_view>, kStatCount> texts;
  file.ReadValues(identifier, stats, texts.data());
  ThingFindings findings;
  for (std::size_t i = 0; i < kStatCount; ++i) {
    // An absent key is treated like an empty text from here on.
    const std::string_view value = texts[i].value_or(std::string_view());
    if (ini::IntegerFromText(value, 0) > 0) {
      if (kStats[i].group == StatGroup::AntiAmulets) findings.antiAmuletsPositive = true;
      if (kStats[i].group == StatGroup::AntiSkills) findings.antiSkillsPositive = true;
    }
    // Once complete is false, later gaps cannot replace the first missing key. The loop still goes
    // on, since a stat further down may call for a warning.
    if (findings.complete && ini::IntegerFromText(value, MissingStatSentinel) == MissingStatSentinel) {
      findings.complete = false;
      findings.firstMissingStat = kStats[i].key;
    }
  }
  return findings;
}

bool CheckThing(ini::IniFile& file, std::string_view identifier, const MessageSink& message) {
  return TellFindings(ExamineThing(file, identifier), message);
}

bool TellFindings(const ThingFindings& findings, const MessageSink& message) {
  if (findings.antiAmuletsPositive) Tell(message, {RuleMessage::Kind::AntiAmuletsPositive, {}, 0});
  if (findings.antiSkillsPositive) Tell(message, {RuleMessage::Kind::AntiSkillsPositive, {}, 0});
  return findings.complete;
}

ThingFindings CheckOneThing(ini::IniFile& file, std::string_view identifier, const MessageSink& message) {
  ThingFindings findings = ExamineThing(file, identifier);
  // The warnings go out inside this condition, ahead of the error, and the name is looked up only
  // for an incomplete thing.
  if (!TellFindings(findings, message)) {
    Tell(message, {RuleMessage::Kind::FaultyThing, ini::Cp1251ToUtf8(file.ReadString(identifier, kNameKey, "")), 0});
  }
  return findings;
}

void CheckAllThings(ini::IniFile& file, const std::vector<std::string>& identifiers, const MessageSink& message) {
  file.ReadGroup([&] {
    // An identifier listed twice is examined and reported twice.
    for (const std::string& identifier : identifiers) CheckOneThing(file, identifier, message);
  });
}

std::string FaultyThingMessage(std::string_view utf8Name) {
  std::string text(kFaultyThingError);
  text += '"';
  text += utf8Name;
  text += '"';
  return text;
}

}  // namespace tolvek
