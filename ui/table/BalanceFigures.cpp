// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/BalanceFigures.h"

#include <algorithm>
#include <map>

#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek {
namespace {

// Turns the rows a filter shows into plain figures for charting. Both BalanceOfShown and
// SpreadOfStat walk the filter's rows, map each to its model row and read the model there, so the
// results carry model rows and not places in the filter. SpreadOfStat groups one stat's values by
// type and passes each group to FiveNumbersOf, which sorts it and takes medians of index ranges of
// the sorted values.
double MedianOf(const std::vector<std::int32_t>& sorted, std::size_t begin, std::size_t end) {
  const std::size_t count = end - begin;
  const std::size_t middle = begin + count / 2;
  if (count % 2 == 1) return sorted[middle];
  return (static_cast<double>(sorted[middle - 1]) + sorted[middle]) / 2;
}

}  // namespace

std::vector<ThingBalance> BalanceOfShown(const ThingsTableModel& model, const ThingsTableFilter& filter) {
  std::vector<ThingBalance> shown;
  shown.reserve(static_cast<std::size_t>(filter.rowCount()));
  for (int at = 0; at < filter.rowCount(); ++at) {
    const int row = filter.mapToSource(filter.index(at, 0)).row();
    shown.push_back({row, model.CellText(row, kTableIdentifierColumn), model.CostOf(row), model.BudgetOf(row)});
  }
  return shown;
}

FiveNumbers FiveNumbersOf(std::vector<std::int32_t> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // One value has empty halves, for which MedianOf would read the element before the range.
  if (n == 1) return {double(values[0]), double(values[0]), double(values[0]), double(values[0]), double(values[0])};
  // For 1 2 3 4 5 the halves are the places [0, 2) and [3, 5), giving 1, 1.5, 3, 4.5, 5.
  return {static_cast<double>(values.front()), MedianOf(values, 0, n / 2), MedianOf(values, 0, n),
          MedianOf(values, (n + 1) / 2, n), static_cast<double>(values.back())};
}

std::vector<TypeSpread> SpreadOfStat(const ThingsTableModel& model, const ThingsTableFilter& filter, std::size_t stat,
                                     const std::vector<std::int32_t>& typeOrder) {
  std::map<std::int32_t, std::vector<std::int32_t>> valuesByType;
  std::map<std::int32_t, int> aRowOfType;
  for (int at = 0; at < filter.rowCount(); ++at) {
    const int row = filter.mapToSource(filter.index(at, 0)).row();
    const TableThing& thing = model.ThingAt(row);
    valuesByType[thing.type].push_back(thing.statValues[stat]);
    aRowOfType.emplace(thing.type, row);
  }
  std::vector<TypeSpread> spreads;
  // Each type added leaves the map, so one named twice in typeOrder is charted once and the loop
  // over the remaining types ends.
  const auto add = [&](std::int32_t type) {
    const auto values = valuesByType.find(type);
    if (values == valuesByType.end()) return;
    // A braced list is evaluated from left to right, so the count is read before the values are
    // moved away.
    spreads.push_back({type, model.CellText(aRowOfType[type], kTableTypeColumn), values->second.size(),
                       FiveNumbersOf(std::move(values->second))});
    valuesByType.erase(values);
  };
  for (const std::int32_t type : typeOrder) add(type);
  while (!valuesByType.empty()) add(valuesByType.begin()->first);
  return spreads;
}

}  // namespace tolvek
