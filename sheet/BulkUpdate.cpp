// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/BulkUpdate.h"

#include <limits>
#include <unordered_set>

#include "ini/Cp1251.h"
#include "ini/IniText.h"
#include "model/ThingCodec.h"
#include "model/ThingKeys.h"
#include "sheet/CodePage.h"
#include "sheet/NearestName.h"
#include "sheet/Refusal.h"
#include "sheet/StoredText.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {
namespace {

// Parses edit expressions and works out, without writing to the file, which keys of which things
// they would change. ParseUpdateExpression checks what can be known from the text alone and throws
// on bad input. PlanUpdate then runs the parsed expressions in order over each selected section,
// keeping the running values in memory. A key that arithmetic cannot be done on is reported and
// skipped, while an unknown identifier stops the whole plan. Only keys whose final value differs
// from the file's reach the resulting plan.
constexpr int kMostFactorDigits = 9;

// Reads the factor as an integer and a count of decimals, so no binary fraction loses precision:
// "1.50" gives mantissa 150 and scale 2, "-.5" gives -5 and 1.
void ParseFactor(std::string_view text, UpdateExpression& expression) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t mantissa = 0;
  int digits = 0;
  int scale = 0;
  bool point = false;
  bool any = false;
  for (const char c : text) {
    // A second point falls through to the digit check below and is refused there.
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9')
      throw BadUpdateExpression(expression.asTyped + ": the factor must be a decimal number like 1.5");
    any = true;
    if (point) ++scale;
    // Leading zeros do not count as digits, so "0.000000001" passes with one digit and nine
    // decimals.
    if (mantissa > 0 || c != '0') ++digits;
    mantissa = mantissa * 10 + (c - '0');
    // Checked after every character, so the mantissa never grows past ten digits and cannot
    // overflow before the throw.
    if (digits > kMostFactorDigits || scale > kMostFactorDigits) {
      throw BadUpdateExpression(expression.asTyped + ": the factor may have at most 9 digits and 9 decimals");
    }
  }
  // Catches an empty factor, a lone sign and a lone point, none of which the loop refuses.
  if (!any) throw BadUpdateExpression(expression.asTyped + ": the factor must be a decimal number like 1.5");
  expression.mantissa = negative ? -mantissa : mantissa;
  expression.scale = scale;
}

std::int64_t PowerOfTen(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// value x mantissa / 10^scale, rounded half away from zero. |value| < 2^31 and |mantissa| < 10^9,
// so the product stays below 2^61.
std::int64_t Multiplied(std::int64_t value, const UpdateExpression& expression) {
  const std::int64_t product = value * expression.mantissa;
  const std::int64_t divisor = PowerOfTen(expression.scale);
  // Rounding works on the magnitude, so both signs round alike: 7 x 1.5 is 105 / 10, quotient 10
  // with remainder 5, hence 11, and -7 gives -11.
  const std::int64_t magnitude = product < 0 ? -product : product;
  std::int64_t quotient = magnitude / divisor;
  if ((magnitude % divisor) * 2 >= divisor) ++quotient;
  return product < 0 ? -quotient : quotient;
}

bool FitsInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// Keeps an absent key (nothing) apart from a key with an empty value (an empty string); PlanUpdate
// treats the two differently.
std::optional<std::string> CurrentValue(const SnapshotSection& section, std::string_view key) {
  const auto raw = RawValueOf(section, key);
  if (!raw) return std::nullopt;
  return std::string(ini::Unquote(*raw));
}

}  // namespace

UpdateExpression ParseUpdateExpression(std::string_view fileText, std::string_view asTyped, bool anyKey) {
  UpdateExpression expression;
  expression.asTyped = std::string(asTyped);
  // Splits at the first "=", so the operand may itself hold more of them.
  const std::size_t equals = fileText.find('=');
  // Refusing an equals sign in first place also guarantees that key.back() below has a character
  // to read.
  if (equals == std::string_view::npos || equals == 0) {
    throw BadUpdateExpression(expression.asTyped + ": expected KEY=VALUE, KEY+=N, KEY-=N or KEY*=F");
  }
  std::string_view key = fileText.substr(0, equals);
  const std::string_view operand = fileText.substr(equals + 1);
  const char sign = key.back();
  // A trailing sign is taken as part of the operator: "Force+=5" leaves the key "Force", while
  // "+=5" leaves none and is refused next.
  if (sign == '+' || sign == '-' || sign == '*') key.remove_suffix(1);
  if (key.empty()) throw BadUpdateExpression(expression.asTyped + ": the key is missing");
  expression.column = FindColumn(key);
  if (expression.column == kIdentifierColumn) {
    throw BadUpdateExpression(expression.asTyped + ": the identifier is the section's name; it cannot be changed");
  }
  if (expression.column) {
    expression.key = std::string(ThingColumns()[*expression.column].name);
  } else if (!anyKey) {
    std::vector<std::string_view> names;
    for (std::size_t i = 1; i < kColumnCount; ++i) names.push_back(ThingColumns()[i].name);
    std::string message = expression.asTyped + ": unknown key " + ini::Cp1251ToUtf8(key);
    if (const auto nearest = NearestName(key, names)) message += "; did you mean " + std::string(*nearest) + "?";
    throw BadUpdateExpression(message + " (--any-key writes other keys)");
  } else if (auto problem = KeyProblem(key)) {
    throw BadUpdateExpression(expression.asTyped + ": " + EnglishText(*problem));
  } else {
    expression.key = std::string(key);
  }

  const bool integerColumn = expression.column && ThingColumns()[*expression.column].kind == ColumnKind::Integer;
  // Arithmetic is accepted for any key here, whatever its column kind; whether the current text is
  // a number is known only per thing, in PlanUpdate.
  if (sign == '*') {
    expression.operation = UpdateExpression::Operation::Multiply;
    ParseFactor(operand, expression);
  } else if (sign == '+' || sign == '-') {
    const auto amount = IntegerOf(operand);
    if (!amount) throw BadUpdateExpression(expression.asTyped + ": N must be a whole number");
    expression.operation = UpdateExpression::Operation::Add;
    // Widened before the sign change, since the negative of -2147483648 has no 32-bit form.
    expression.amount = sign == '-' ? -std::int64_t{*amount} : std::int64_t{*amount};
  } else if (integerColumn) {
    // ReadsAs comes first so that a quoted number is accepted too; the text stored is then the
    // plain decimal.
    const auto value = IntegerOf(ReadsAs(operand));
    if (!value) throw BadUpdateExpression(expression.asTyped + ": " + expression.key + " must be a whole number");
    expression.text = std::to_string(*value);
  } else {
    if (auto problem = ValueProblem(operand)) {
      throw BadUpdateExpression(expression.asTyped + ": " + EnglishText(*problem));
    }
    expression.text = std::string(operand);
  }
  return expression;
}

UpdateResult PlanUpdate(const FileSnapshot& file, const ThingSelection& selection,
                        const std::vector<UpdateExpression>& expressions) {
  UpdateResult result;
  // Holds addresses of the snapshot's own sections, compared by address in the walk below. An
  // identifier listed twice therefore selects its thing once.
  std::unordered_set<const SnapshotSection*> named;
  std::vector<Refusal> refusals;
  std::vector<std::string_view> candidates;
  for (const std::string& identifier : selection.identifiers) {
    if (const SnapshotSection* section = file.Find(identifier)) {
      named.insert(section);
      continue;
    }
    // Gathered only at the first unknown identifier, so a selection without mistakes does not pay
    // for it.
    if (candidates.empty()) {
      for (const SnapshotSection& section : file.Sections()) candidates.push_back(section.name);
    }
    std::string message = "no thing " + Shown(identifier) + " in the file";
    const auto nearest = NearestName(identifier, candidates);
    if (nearest) message += "; did you mean " + Shown(*nearest) + "?";
    Refusal& refusal = refusals.emplace_back(MakeRefusal({}, "", Refusal::Kind::UnknownThing, message));
    refusal.text = FileTextToUtf8(identifier);
    if (nearest) refusal.nearest = FileTextToUtf8(*nearest);
  }
  // Thrown after the loop, so that one refusal names all the unknown identifiers, and before any
  // section is planned.
  if (!refusals.empty()) throw RefusedEdits(std::move(refusals));
  const std::unordered_set<std::int32_t> types(selection.types.begin(), selection.types.end());

  for (const SnapshotSection& section : file.Sections()) {
    bool selected = selection.all || named.contains(&section);
    if (!selected && !types.empty()) {
      const auto type = RawValueOf(section, kTypeKey);
      // A missing Type, or one that reads as no number, counts as 0, so selecting type 0 includes
      // those things.
      selected = types.contains(type ? IntegerOf(ini::Unquote(*type)).value_or(0) : 0);
    }
    if (!selected) continue;
    // Counts selected things even when nothing in them changes, so it can exceed the number of
    // things in the plan.
    ++result.selected;

    // Each key's value as the expressions leave it, in the order the keys were first named: as
    // readers will see it, and as it is written (a set value as typed, a result in decimal).
    struct KeyValueAfter {
      // The expression that first named the key; its spelling and column serve for later ones as
      // well.
      const UpdateExpression* first;
      std::optional<std::string> value;
      std::string stored;
    };
    std::vector<KeyValueAfter> values;
    // Runs parallel to values: the same index holds the key's value before any expression.
    std::vector<std::optional<std::string>> originals;
    // Finds or creates the entry for a key, so that expressions on one key build on each other: 10
    // with Force+=5 and then Force*=2 ends as 30. The reference returned holds only until the next
    // call, which may grow the vector.
    auto slot = [&](const UpdateExpression& expression) -> KeyValueAfter& {
      for (KeyValueAfter& after : values) {
        if (SameKey(after.first->key, expression.key)) return after;
      }
      values.push_back({&expression, CurrentValue(section, expression.key), {}});
      originals.push_back(values.back().value);
      return values.back();
    };
    auto leave = [&](const UpdateExpression& expression, const std::string& why) {
      result.leftAlone.push_back(Shown(std::string(section.name)) + ": " + expression.asTyped + ": " + why +
                                 "; left as it is");
    };
    for (const UpdateExpression& expression : expressions) {
      KeyValueAfter& after = slot(expression);
      std::optional<std::string>& value = after.value;
      if (expression.operation == UpdateExpression::Operation::Set) {
        // A text that reads the same keeps the old value, so the comparison with the original
        // below finds no change. An absent key gains a value here, and later arithmetic can use
        // it.
        if (!value || !ReadsTheSame(expression.text, *value)) value = std::string(ReadsAs(expression.text));
        after.stored = expression.text;
        continue;
      }
      // Skipping leaves the value that earlier expressions gave, and the expressions after this
      // one still run.
      if (!value) {
        leave(expression, ini::Cp1251ToUtf8(expression.key) + " is absent");
        continue;
      }
      const auto number = IntegerOf(*value);
      if (!number) {
        leave(expression, Shown(*value) + " is not a number");
        continue;
      }
      const std::int64_t next = expression.operation == UpdateExpression::Operation::Add
                                    ? *number + expression.amount
                                    : Multiplied(*number, expression);
      // The sum or product is formed in 64 bits, so 2147483647 + 1 arrives here as 2147483648 and
      // is reported instead of wrapping.
      if (!FitsInt32(next)) {
        leave(expression, "the result " + std::to_string(next) + " does not fit in 32 bits");
        continue;
      }
      value = std::to_string(next);
      after.stored = *value;
    }

    ThingEdit edit;
    edit.identifier = std::string(section.name);
    std::optional<std::int32_t> imageIdAfter;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto& [expression, value, stored] = values[i];
      // Compares the end with the beginning, so +=5 followed by -=5 on "10" yields no edit. No
      // value means that the key was absent and arithmetic alone was tried on it.
      if (!value || value == originals[i]) continue;
      if (expression->column == kImageIdColumn) imageIdAfter = IntegerOf(*value);
      edit.keys.push_back({expression->key, originals[i], *value, stored});
    }
    // Waits until the loop is over, so the edit already holds the other changed keys and the
    // ImageID is the final one.
    if (imageIdAfter) FollowImageIdChange(edit, PictureOf(section), *imageIdAfter);
    if (!edit.keys.empty()) result.plan.things.push_back(std::move(edit));
  }
  return result;
}

}  // namespace tolvek::sheet
