// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One edit applied to many things: KEY=VALUE, KEY+=N, KEY-=N and KEY*=F.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"

namespace tolvek::sheet {

// An expression that cannot be used; the message is for the user.
class BadUpdateExpression : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct UpdateExpression {
  enum class Operation { Set, Add, Multiply };

  std::string key;  // Windows-1251; a table column's key as the column spells it
  std::optional<std::size_t> column;
  Operation operation = Operation::Set;
  std::string text;           // Set: the text as typed, written so
  std::int64_t amount = 0;    // Add: what is added (negative for -=)
  std::int64_t mantissa = 1;  // Multiply: the factor is mantissa / 10^scale, exactly
  int scale = 0;
  std::string asTyped;  // UTF-8, for messages
};

// Parses one expression given in Windows-1251 (asTyped is the same in UTF-8). Keys are the
// table's columns, matched without regard to case; any other key only with anyKey. N is read by
// the integer text rule; F is a decimal number with at most 9 digits and 9 decimals, a point as
// its separator. Set values of ID, Type and ImageID must read as numbers and are written in
// decimal; other values are written as typed, and compared by what they read back as (blanks at
// their ends and one pair of quotes taken off). Throws BadUpdateExpression.
UpdateExpression ParseUpdateExpression(std::string_view fileText, std::string_view asTyped, bool anyKey);

struct ThingSelection {
  bool all = false;
  std::vector<std::int32_t> types;       // things whose Type reads as one of these
  std::vector<std::string> identifiers;  // Windows-1251
};

struct UpdateResult {
  EditPlan plan;
  // Keys left as they were because arithmetic could not be done on them (UTF-8, one per line:
  // "sword: Force: "abc" is not a number; left as it is").
  std::vector<std::string> leftAlone;
  std::size_t selected = 0;  // things selected
};

// The expressions applied in turn to each selected thing, in file order. Arithmetic reads the
// current text by the integer text rule and writes the result in decimal, rounded half away from
// zero; a text that reads as no number, a key the thing lacks and a result outside the 32-bit
// range leave the key as it was. Throws RefusedEdits naming identifiers the file lacks.
UpdateResult PlanUpdate(const FileSnapshot& file, const ThingSelection& selection,
                        const std::vector<UpdateExpression>& expressions);

}  // namespace tolvek::sheet
