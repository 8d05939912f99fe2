// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "rules/ThingIdentifiers.h"
#include "tests/rules/TempThingsFile.h"

namespace tolvek::test {
namespace {

using Messages = std::vector<std::string>;

// Checks how a new thing's ID is chosen from a local time and the IDs already in a things file,
// and that the clock feeding it reads local time. NewThingID takes the time as a plain LocalTime,
// so the tables below can fix the start value exactly and then put taken IDs on and around it.
// Files go to disk through TempThingsFile and are read back as an IniFile. The clock test instead
// changes TZ for the whole process and relies on TimeZone to put it back.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct ClockCase {
  LocalTime now;
  std::int32_t expected;
  Messages messages;
};

TEST(NewThingID, StartsFromTheMillisecondsSinceTheMonthBegan) {
  // A value under 11000 gets 11000 added: 5 s gives 5000 + 11000 = 16000, while 11 s stays 11000.
  // Past 2147483647 the count wraps and loses its sign: the last millisecond of day 31,
  // 2678399999, wraps to -1616567297 and gives 1616567297. At 2147483648 the wrapped value has no
  // positive counterpart, so -2147483648 + 11000 = -2147472648 is reported and 4521332 is taken
  // instead.
  const ClockCase cases[] = {
      {{1, 0, 0, 5, 0}, 16000, {}},
      {{1, 0, 0, 11, 0}, 11000, {}},
      {{1, 0, 0, 0, 0}, 11000, {}},
      {{1, 0, 0, 0, 1}, 11001, {}},
      {{1, 0, 0, 10, 999}, 21999, {}},
      {{2, 0, 0, 0, 0}, 86400000, {}},
      {{31, 23, 59, 59, 999}, 1616567297, {}},
      {{25, 20, 31, 23, 647}, kMax, {}},
      {{25, 20, 31, 23, 649}, kMax, {}},
      {{25, 20, 31, 23, 648}, 4521332, {"Error: ID=-2147472648"}},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.now.day << " " << c.now.hour << ":" << c.now.minute << ":"
                                    << c.now.second << "." << c.now.millisecond);
    Messages messages;
    // With no identifiers and no file there is nothing to collide with, so the result is the start
    // value alone.
    EXPECT_EQ(
        NewThingID(c.now, {}, nullptr, [&](const RuleMessage& message) { messages.push_back(MessageText(message)); }),
        c.expected);
    EXPECT_EQ(messages, c.messages);
  }
}

struct CollisionCase {
  const char* what;
  std::string content;
  std::vector<std::string> identifiers;
  LocalTime now;
  std::int32_t expected;
};

std::string Section(const std::string& identifier, const std::string& id) {
  return "[" + identifier + "]\r\nName=x\r\nID=" + id + "\r\n";
}

TEST(NewThingID, MovesPastTheIDsOfTheListedThings) {
  const LocalTime at16000{1, 0, 0, 5, 0};
  const LocalTime atMax{25, 20, 31, 23, 647};
  std::string thousand;
  std::vector<std::string> thousandListed;
  // Built from the highest ID down, so 16000 comes last: a single pass over the list that steps
  // past equal IDs would end at 16001, which is taken as well.
  for (int i = 999; i >= 0; --i) {
    thousand += Section("t" + std::to_string(i), std::to_string(16000 + i));
    thousandListed.push_back("t" + std::to_string(i));
  }
  const CollisionCase cases[] = {
      {"two taken in a row", Section("a", "16000") + Section("b", "16001"), {"a", "b"}, at16000, 16002},
      {"the same in the other list order", Section("a", "16000") + Section("b", "16001"), {"b", "a"}, at16000, 16002},
      {"a gap above", Section("a", "16000") + Section("b", "16002"), {"a", "b"}, at16000, 16001},
      {"only below the start", Section("a", "15999"), {"a"}, at16000, 16000},
      {"an unlisted thing does not count", Section("a", "16000") + Section("b", "16001"), {"b"}, at16000, 16000},
      {"a listed identifier without a section", Section("a", "16000"), {"ghost"}, at16000, 16000},
      {"an ID that is no integer reads as 0",
       Section("a", "16000.0") + Section("b", "abc"),
       {"a", "b"},
       at16000,
       16000},
      {"an ID by the integer text rule", Section("a", "$3E80") + Section("b", " 16001"), {"a", "b"}, at16000, 16002},
      {"identifiers without regard to case", Section("Sword", "16000"), {"sWORD"}, at16000, 16001},
      {"Cyrillic identifiers without regard to case", Section("МЕЧ", "16000"), {"меч"}, at16000, 16001},
      {"the fallback is scanned too", Section("a", "4521332"), {"a"}, {25, 20, 31, 23, 648}, 4521333},
      {"counting wraps at the top of the range", Section("a", "2147483647"), {"a"}, atMax, kMin},
      {"and goes on past the wrap",
       Section("a", "2147483647") + Section("b", "-2147483648"),
       {"b", "a"},
       atMax,
       kMin + 1},
      {"a thousand taken in a row, listed backwards", thousand, thousandListed, at16000, 17000},
  };
  for (const CollisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempThingsFile disk;
    disk.Write(c.content);
    ini::IniFile file(disk.Path());
    EXPECT_EQ(NewThingID(c.now, Cp1251Names(c.identifiers), &file, nullptr), c.expected);
  }
}

TEST(NewThingID, WritesNothing) {
  TempThingsFile disk;
  disk.Write(Section("a", "16000") + "[b]\r\nName=no ID\r\n");
  const std::string before = disk.Bytes();
  {
    // The inner block destroys the IniFile before the bytes are read again, so a write made at its
    // end would show too.
    ini::IniFile file(disk.Path());
    EXPECT_EQ(NewThingID({1, 0, 0, 5, 0}, {"a", "b", "c"}, &file, nullptr), 16001);
  }
  EXPECT_EQ(disk.Bytes(), before);
}

// Sets TZ for one test and puts the previous value back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The text is copied before setenv, which may overwrite what getenv returned. An empty
    // previous_ means TZ was not set, and the destructor then removes it instead of leaving a
    // value behind.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

int MinuteOfMonth(int day, int hour, int minute) { return ((day - 1) * 24 + hour) * 60 + minute; }

TEST(CurrentLocalTime, ReadsTheLocalClock) {
  // Five and a half hours east of UTC, so a reading of the universal clock cannot pass for it.
  const TimeZone zone("TEST-05:30");
  const std::time_t before = std::time(nullptr);
  const LocalTime now = CurrentLocalTime();
  const std::time_t after = std::time(nullptr);

  // Adds 19800 s to the moment and reads the sum as UTC, so the expected minute does not depend on
  // TZ.
  const auto expectedMinute = [](std::time_t moment) {
    const std::time_t shifted = moment + (5 * 60 + 30) * 60;
    std::tm utc{};
    gmtime_r(&shifted, &utc);
    return MinuteOfMonth(utc.tm_mday, utc.tm_hour, utc.tm_min);
  };
  const int minute = MinuteOfMonth(now.day, now.hour, now.minute);
  // A minute may turn between the three readings of the clock, so the minute of either outer
  // reading is accepted.
  EXPECT_TRUE(minute == expectedMinute(before) || minute == expectedMinute(after))
      << "day " << now.day << " " << now.hour << ":" << now.minute;
  EXPECT_GE(now.second, 0);
  // A broken-down time may hold second 60, for a leap second.
  EXPECT_LE(now.second, 60);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace tolvek::test
