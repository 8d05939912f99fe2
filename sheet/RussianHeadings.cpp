// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/RussianHeadings.h"

#include <array>
#include <map>

#include "ini/Cp1251.h"
#include "model/ThingCodec.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {
namespace {

// Translates between the things table's keys and numbers and the Russian text shown for them, in
// both directions. UseRussianHeadings rewrites a table through RussianHeading and
// TypeNames::NameOf; FindColumnOfHeading and TypeNames::IdOf lead back from the text. Names are
// compared through Folded, and a type without a name of its own goes by its number, which
// UnknownTypeNumber reads again. The headings below are indexed by column minus kFirstStatColumn,
// so they must stand in the order of the stat columns.
constexpr std::array<std::string_view, kStatCount> kStatHeadings = {
    "Мин.урон",
    "Макс.урон",
    "Сила",
    "Ловкость",
    "Реакция",
    "Злость",
    "Удача",
    "Сложение",
    "Кул.бой",
    "Защита",
    "Вл.оружием",
    "Меткость",
    "Об.уворота",
    "Об.удачи",
    "Об.Ответа",
    "Об.крита",
    "Об.уворота противника",
    "Об.удачи противника",
    "Об.ответа противника",
    "Об.крита противника",
    "Бр.головы",
    "Бр.тела",
    "Бр.рук",
    "Бр.ног",
    "Кул.бой противника",
    "Защита противника",
    "Вл.оружием противника",
    "Меткость противника",
};

constexpr std::string_view kUnknownTypePrefix = "Тип ";

// Letter case aside, as the things file compares names: Cyrillic too.
std::optional<std::string> Folded(std::string_view utf8) {
  const auto text = ini::Utf8ToCp1251(utf8);
  // Text that Windows-1251 cannot hold has no folded form, so callers treat it as matching
  // nothing.
  if (!text) return std::nullopt;
  std::string folded = *text;
  for (char& c : folded) c = static_cast<char>(ini::Cp1251Lower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

std::string_view RussianHeading(std::size_t column) {
  if (column >= kFirstStatColumn && column < kImageIdColumn) return kStatHeadings[column - kFirstStatColumn];
  switch (column) {
    case kIdentifierColumn: return "Идентификатор";
    case kNameColumn: return "Название";
    case kTypeColumn: return "Тип";
    default: break;
  }
  // The remaining columns show their key. The index is not checked here, so the column must be
  // below kColumnCount.
  return ThingColumns()[column].name;
}

std::optional<std::size_t> FindColumnOfHeading(std::string_view heading) {
  // Keys are tried first; the Russian headings are searched only when no key fits.
  if (const auto column = FindColumn(heading)) return column;
  const auto folded = Folded(heading);
  if (!folded) return std::nullopt;
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    if (Folded(RussianHeading(column)) == folded) return column;
  }
  return std::nullopt;
}

// Counts all names before keeping any, so that both holders of a shared name are dropped, not just
// the second. Two types named "Меч" and "меч" fold alike, count 2, and are both shown by number.
TypeNames::TypeNames(std::vector<TypeName> types) {
  std::map<std::string, int> uses;
  for (const TypeName& type : types) {
    if (const auto folded = Folded(type.name)) ++uses[*folded];
  }
  for (TypeName& type : types) {
    const auto folded = Folded(type.name);
    // A name the file's code page cannot hold, or that looks like another type's "Тип N", is
    // shown by its number too.
    if (folded && uses[*folded] == 1 && !UnknownTypeNumber(type.name)) types_.push_back(std::move(type));
  }
}

std::string TypeNames::NameOf(std::int32_t id) const {
  for (const TypeName& type : types_) {
    if (type.id == id) return type.name;
  }
  // Type 5 without a kept name gives "Тип 5", and -1 gives "Тип -1", which UnknownTypeNumber
  // accepts too.
  return std::string(kUnknownTypePrefix) + std::to_string(id);
}

std::optional<std::int32_t> TypeNames::IdOf(std::string_view name) const {
  // The constructor keeps no name that reads as a number here, so this early return hides no kept
  // type.
  if (const auto number = UnknownTypeNumber(name)) return number;
  const auto folded = Folded(name);
  if (!folded) return std::nullopt;
  for (const TypeName& type : types_) {
    if (Folded(type.name) == folded) return type.id;
  }
  return std::nullopt;
}

std::optional<std::int32_t> UnknownTypeNumber(std::string_view name) {
  if (!name.starts_with(kUnknownTypePrefix)) return std::nullopt;
  const std::string_view number = name.substr(kUnknownTypePrefix.size());
  if (number.empty() || number.front() == ' ') return std::nullopt;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    // A minus counts only as the first character: "Тип -5" goes on to IntegerOf, "Тип 5-" and "Тип
    // 5a" give nothing.
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-')) return std::nullopt;
  }
  return IntegerOf(number);
}

void UseRussianHeadings(TextTable& table, const TypeNames& types) {
  for (std::string& heading : table.headings) {
    if (const auto column = FindColumn(heading)) heading = RussianHeading(*column);
  }
  for (TableRecord& record : table.records) {
    // Each record must already have a cell at kTypeColumn, as the records made by ThingsTable do.
    TableCell& type = record.cells[kTypeColumn];
    if (!type.given) continue;
    // Type text that is not an integer stays as it was.
    if (const auto id = IntegerOf(type.text)) type.text = types.NameOf(*id);
  }
}

}  // namespace tolvek::sheet
