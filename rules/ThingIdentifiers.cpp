// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ThingIdentifiers.h"

#include <chrono>
#include <ctime>
#include <limits>

#include "model/ThingKeys.h"

namespace tolvek {

namespace {

// Turns a clock moment into a starting number for a new ID, then steps upwards until the number is
// not taken. CurrentLocalTime supplies the moment, ThingIDStart reduces it to one number, and
// FirstFreeThingID searches from there. The two NewThingID forms join the last two steps and
// differ in where the taken IDs come from: the file or a callback. No state is kept between calls,
// so the same moment with the same IDs in use gives the same number.
constexpr std::int32_t kLowestStart = 11000;
constexpr std::int32_t kFallbackID = 4521332;

}  // namespace

LocalTime CurrentLocalTime() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
  // Rounds down rather than towards zero, so the millisecond part stays 0..999 even for a clock
  // before 1970.
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  const std::time_t clock = static_cast<std::time_t>(wholeSeconds.count());
  const int millisecond = static_cast<int>((sinceEpoch - wholeSeconds).count());
  std::tm parts{};
  if (localtime_r(&clock, &parts) == nullptr && gmtime_r(&clock, &parts) == nullptr) {
    return LocalTime{1, 0, 0, 0, millisecond};
  }
  return LocalTime{parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millisecond};
}

std::int32_t ThingIDStart(const LocalTime& now, const MessageSink& message) {
  const auto u = [](int value) { return static_cast<std::uint32_t>(value); };
  const std::uint32_t hours = u(now.hour) + 24u * (u(now.day) - 1u);
  const std::uint32_t seconds = u(now.second) + 60u * (u(now.minute) + 60u * hours);
  std::uint32_t bits = u(now.millisecond) + 1000u * seconds;  // milliseconds since the month began
  // Midnight of the 26th gives 25 x 86400000 = 2160000000, negative as signed, and becomes
  // 2134967296.
  if (static_cast<std::int32_t>(bits) < 0) bits = 0u - bits;
  // Added, not clamped: 500 becomes 11500.
  if (static_cast<std::int32_t>(bits) < kLowestStart) bits += static_cast<std::uint32_t>(kLowestStart);
  const auto start = static_cast<std::int32_t>(bits);
  if (start >= kLowestStart) return start;
  Tell(message, {RuleMessage::Kind::IdStartBelowRange, {}, start});
  return kFallbackID;
}

namespace {

std::int32_t Following(std::int32_t id) {
  // Wraps by hand because signed overflow is undefined in C++.
  return id == std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::min() : id + 1;
}

}  // namespace

std::int32_t FirstFreeThingID(std::int32_t start, const std::unordered_set<std::int32_t>& inUse) {
  std::int32_t id = start;
  while (inUse.contains(id)) id = Following(id);
  return id;
}

// An empty function counts as nothing in use, so start comes back unchanged.
std::int32_t FirstFreeThingID(std::int32_t start, const std::function<bool(std::int32_t)>& inUse) {
  std::int32_t id = start;
  while (inUse && inUse(id)) id = Following(id);
  return id;
}

std::int32_t NewThingID(const LocalTime& now, const std::vector<std::string>& identifiers, ini::IniFile* file,
                        const MessageSink& message) {
  const std::int32_t start = ThingIDStart(now, message);
  if (identifiers.empty() || file == nullptr) return start;
  std::unordered_set<std::int32_t> inUse;
  inUse.reserve(identifiers.size());
  for (const std::string& identifier : identifiers) inUse.insert(file->ReadInteger(identifier, kIdKey, 0));
  return FirstFreeThingID(start, inUse);
}

std::int32_t NewThingID(const LocalTime& now, const std::function<bool(std::int32_t)>& inUse,
                        const MessageSink& message) {
  return FirstFreeThingID(ThingIDStart(now, message), inUse);
}

}  // namespace tolvek
