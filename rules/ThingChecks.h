// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/IniFile.h"
#include "rules/Messages.h"

namespace tolvek {

// The default with which stats are read for the completeness test: a stat that is absent, fails
// the integer text rule or is stored as exactly this value counts as missing.
inline constexpr std::int32_t MissingStatSentinel = -1235423;

inline constexpr std::string_view kAntiAmuletsWarning = "АнтиОбереги не отрицательны. Проверьте пожалуйста.";
inline constexpr std::string_view kAntiSkillsWarning = "АнтиНавыки не отрицательны. Проверьте пожалуйста.";
// Followed by the thing's name in straight double quotes.
inline constexpr std::string_view kFaultyThingError = "Ошибка в параметрах вещи ";

// What the checks find in one thing.
struct ThingFindings {
  bool antiAmuletsPositive = false;  // an anti-amulet reads greater than 0
  bool antiSkillsPositive = false;   // an anti-skill reads greater than 0
  bool complete = true;              // all 28 stats read as integers other than the sentinel
  std::string firstMissingStat;      // in stat order; empty when complete

  friend bool operator==(const ThingFindings&, const ThingFindings&) = default;
};

// Reads one key of the thing as an integer with the given default, as ini::IniFile::ReadInteger does.
using StatReader = std::function<std::int32_t(std::string_view key, std::int32_t defaultValue)>;

ThingFindings ExamineThing(const StatReader& readInteger);
// The same for the thing's section, each stat read once.
ThingFindings ExamineThing(ini::IniFile& file, std::string_view identifier);

// Sends the anti-amulet and then the anti-skill warning where they apply; true when the thing
// is complete. Only reads the file.
bool CheckThing(ini::IniFile& file, std::string_view identifier, const MessageSink& message);
// The same warnings from findings already made; true when the thing is complete.
bool TellFindings(const ThingFindings& findings, const MessageSink& message);
// The checks of one thing as CheckAllThings runs them (the warnings, then the error naming it
// when incomplete), examining it once; returns what was found, for exit codes and reports.
ThingFindings CheckOneThing(ini::IniFile& file, std::string_view identifier, const MessageSink& message);

// CheckThing for each identifier in list order; after the warnings of an incomplete thing, the
// error naming it by its Name (Windows-1251 in the file, UTF-8 in the message). All read from one
// view of the file (checked for outside changes once, unless a group is running already).
void CheckAllThings(ini::IniFile& file, const std::vector<std::string>& identifiers, const MessageSink& message);

// The error text that names a faulty thing; the name in UTF-8.
std::string FaultyThingMessage(std::string_view utf8Name);

}  // namespace tolvek
