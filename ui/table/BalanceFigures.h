// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Баланс view charts, worked out from the things table's model for the rows its filter
// shows: each thing's stat cost against its budget, and how one stat spreads over the things of
// each type. Widget-free.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvek {

class ThingsTableModel;
class ThingsTableFilter;

// One thing's cost and budget, in hundredths of a stat point.
struct ThingBalance {
  int row = 0;  // of the model
  QString identifier;
  std::int64_t cost = 0;
  std::int64_t budget = 0;
};

// The rows the filter shows, in its order.
std::vector<ThingBalance> BalanceOfShown(const ThingsTableModel& model, const ThingsTableFilter& filter);

// Five numbers of a sample: its least and greatest value, its median and the medians of its
// lower and upper halves (Tukey's hinges: for an odd count the median belongs to neither half).
struct FiveNumbers {
  double lowest = 0;
  double lowerQuartile = 0;
  double median = 0;
  double upperQuartile = 0;
  double highest = 0;
  friend bool operator==(const FiveNumbers&, const FiveNumbers&) = default;
};

// Of a sample of at least one value, in any order.
FiveNumbers FiveNumbersOf(std::vector<std::int32_t> values);

// How a stat spreads over the shown things of one type.
struct TypeSpread {
  std::int32_t type = 0;
  QString typeName;  // as the type column shows it
  std::size_t things = 0;
  FiveNumbers numbers;
};

// For the stat (its index in stat order), one spread for each type that a shown thing has: the
// types of typeOrder in that order, then the others by their IDs. A stat that reads as no number
// counts as 0, as in the budget.
std::vector<TypeSpread> SpreadOfStat(const ThingsTableModel& model, const ThingsTableFilter& filter, std::size_t stat,
                                     const std::vector<std::int32_t>& typeOrder);

}  // namespace tolvek
