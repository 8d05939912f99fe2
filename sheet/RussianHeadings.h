// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things table as the table window shows it in Russian: its headings, and the Type column
// by the catalogue's type names. A table in that form reads back as one headed by the keys.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/TextTable.h"

namespace tolvek::sheet {

// The Russian heading of a column of the things table (UTF-8): "Идентификатор", "Название",
// "ID", "Тип", each stat's caption in the window ("Сила", "Кул.бой"; an anti-stat's hint,
// "Кул.бой противника"), "ImageID".
std::string_view RussianHeading(std::size_t column);

// The column of a heading (UTF-8) in either form, its key or its Russian heading, letter case
// aside.
std::optional<std::size_t> FindColumnOfHeading(std::string_view heading);

struct TypeName {
  std::int32_t id = 0;
  std::string name;  // UTF-8
};

// The types' names as the catalogue gives them. A name that two types share, and a type that
// the list lacks, are shown as the window shows an unknown type: "Тип 5".
class TypeNames {
 public:
  explicit TypeNames(std::vector<TypeName> types);

  std::string NameOf(std::int32_t id) const;
  // The type a name shown by NameOf stands for (letter case aside), "Тип 5" included.
  std::optional<std::int32_t> IdOf(std::string_view name) const;

 private:
  std::vector<TypeName> types_;  // only the names that one type alone has
};

// The number that "Тип N" names (N a decimal integer of 32 bits); nothing for another text.
std::optional<std::int32_t> UnknownTypeNumber(std::string_view name);

// Turns a table of ThingsTable's into the Russian form: its headings, and each Type cell that
// holds an integer, by the integer text rule, the type's name.
void UseRussianHeadings(TextTable& table, const TypeNames& types);

}  // namespace tolvek::sheet
