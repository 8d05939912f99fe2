// SPDX-License-Identifier: GPL-3.0-or-later
// Tables as CSV, TSV and JSON: any input is read or refused with a place, never more; a table that
// reads is written and read again to the same cells.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "sheet/CsvTable.h"
#include "sheet/JsonTable.h"
#include "sheet/TextTable.h"

namespace tolvek::fuzz {
namespace {

// Delimited text cannot tell an absent cell from an empty one, so absent cells compare as empty.
void RequireSameCells(const sheet::TextTable& a, const sheet::TextTable& b, bool absentKept, const std::string& input) {
  Require(a.headings == b.headings, [&] { return "the headings changed on the way back: " + Printable(input); });
  Require(a.records.size() == b.records.size(),
          [&] { return "the records changed on the way back: " + Printable(input); });
  for (std::size_t r = 0; r < a.records.size(); ++r) {
    for (std::size_t c = 0; c < a.headings.size(); ++c) {
      const sheet::TableCell& x = a.records[r].cells[c];
      const sheet::TableCell& y = b.records[r].cells[c];
      const bool same = absentKept ? x.given == y.given && (!x.given || x.text == y.text)
                                   : (x.given ? x.text : std::string()) == y.text;
      Require(same, [&] {
        return "row " + std::to_string(r) + " column " + std::to_string(c) + " changed: \"" + Printable(x.text) +
               "\" became \"" + Printable(y.text) + "\" in " + Printable(input);
      });
    }
  }
}

}  // namespace
}  // namespace tolvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek;
  if (size == 0) return 0;
  const char format = static_cast<char>(data[0] % 4);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  sheet::TextTable table;
  try {
    table = format == 0 ? sheet::ReadJsonTable(input)
                        : sheet::ReadDelimited(input, format == 1 ? std::optional<char>() : ";\t"[format - 2]);
  } catch (const sheet::TableSyntaxError& error) {
    fuzz::Require(error.Place().line >= 1, [&] { return "a refusal without its line: " + fuzz::Printable(input); });
    return 0;
  }
  std::string written;
  if (format == 0) {
    sheet::WriteJsonTable(table, written);
    fuzz::RequireSameCells(table, sheet::ReadJsonTable(written), true, input);
  } else {
    // Headings are read trimmed and a record of one empty cell is an empty line, so those do
    // not come back; every other table does.
    const char delimiter = format == 1 ? ',' : ";\t"[format - 2];
    for (const auto& heading : table.headings) {
      if (!heading.empty() && (heading.front() == ' ' || heading.back() == ' ')) return 0;
    }
    sheet::WriteDelimited(table, delimiter, written);
    fuzz::RequireSameCells(table, sheet::ReadDelimited(written, delimiter), false, input);
  }
  return 0;
}
