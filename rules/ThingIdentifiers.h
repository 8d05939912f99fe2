// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ini/IniFile.h"
#include "rules/Messages.h"

namespace tolvek {

// A moment of the local clock as new thing IDs use it: day of the month 1..31, hour 0..23,
// minute, second, millisecond.
struct LocalTime {
  int day;
  int hour;
  int minute;
  int second;
  int millisecond;
};

LocalTime CurrentLocalTime();

// The ID to start from: the milliseconds since the start of the month (unsigned 32-bit), taken as
// signed, made positive in two's complement, raised by 11000 when below it. The one moment that
// stays below 11000 (20:31:23.648 on the 25th) sends IdStartBelowRange ("Error: ID=<n>") and gives
// 4521332.
std::int32_t ThingIDStart(const LocalTime& now, const MessageSink& message);

// The first value from start upwards that is not in use. Counting past 2147483647 wraps to
// -2147483648 as 32-bit arithmetic does, so a fresh ID is always found.
std::int32_t FirstFreeThingID(std::int32_t start, const std::unordered_set<std::int32_t>& inUse);
std::int32_t FirstFreeThingID(std::int32_t start, const std::function<bool(std::int32_t)>& inUse);

// A fresh thing ID: ThingIDStart moved past every ID stored under "ID" in the sections of the
// listed identifiers (an unreadable ID reads as 0 and so never collides). Each listed ID is read
// once. Things that are not listed do not count. With an empty list, or no file, nothing is read.
std::int32_t NewThingID(const LocalTime& now, const std::vector<std::string>& identifiers, ini::IniFile* file,
                        const MessageSink& message);

// The same fresh ID from a set of the listed things' IDs kept up to date elsewhere (the thing
// store's IsListedThingID): inUse answers whether a listed thing holds that ID. Asks only about
// the IDs from the start upwards until one is free.
std::int32_t NewThingID(const LocalTime& now, const std::function<bool(std::int32_t)>& inUse,
                        const MessageSink& message);

}  // namespace tolvek
