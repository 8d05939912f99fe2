// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ValueWrite.h"

#include "ini/IniText.h"
#include "model/ThingCodec.h"
#include "model/ThingKeys.h"
#include "sheet/NearestName.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {
namespace {

std::optional<std::string> Nearest(std::string_view asked, const std::vector<std::string_view>& candidates) {
  const auto nearest = NearestName(asked, candidates);
  return nearest ? std::optional<std::string>(*nearest) : std::nullopt;
}

// What the view of the file as it stands now says of the names; a file that could not be read
// reads as empty here, and its write then fails.
std::optional<ValueWarning> NameWarning(ini::IniFile& file, std::string_view section, std::string_view key) {
  const std::optional<ini::SectionBytes> found = file.SharedSectionText(section);
  if (!found) {
    std::vector<std::string_view> names;
    std::vector<std::string> kept;  // the views ForEachSection gives last only for its call
    if (const std::optional<ini::SectionNameList> shared = file.SharedSectionNames()) {
      names.reserve(shared->Count());
      shared->ForEach([&](std::string_view name) { names.push_back(name); });
      return ValueWarning{ValueWarning::Kind::NewSection, std::string(section), Nearest(section, names)};
    }
    file.ForEachSection([&](std::string_view name) { kept.emplace_back(name); });
    names.assign(kept.begin(), kept.end());
    return ValueWarning{ValueWarning::Kind::NewSection, std::string(section), Nearest(section, names)};
  }
  if (file.ReadValue(section, key)) return std::nullopt;
  std::vector<std::string_view> names;
  for (const auto& column : ThingColumns()) names.push_back(column.name);
  const std::vector<std::string> keys = file.ReadKeys(section);
  names.insert(names.end(), keys.begin(), keys.end());
  const std::string_view asFiled = ini::MeaningOfFirstLine(found->View()).name;
  return ValueWarning{ValueWarning::Kind::NewKey, std::string(asFiled), Nearest(key, names)};
}

// Every column but the identifier and Name is read as a number, and so is ImageNum.
bool NumberKey(std::string_view key) {
  const auto column = FindColumn(key);
  return (column && *column != kIdentifierColumn && *column != kNameColumn) || SameKey(key, kImageNumKey);
}

}  // namespace

std::vector<ValueWarning> WriteValue(ini::IniFile& file, std::string_view section, std::string_view key,
                                     std::string_view value, Warnings warnings) {
  std::vector<ValueWarning> made;
  file.WriteGroup([&] {
    if (warnings == Warnings::Made) {
      if (auto warning = NameWarning(file, section, key)) made.push_back(std::move(*warning));
    }
    file.WriteString(section, key, value);
  });
  if (warnings == Warnings::Made && NumberKey(key) && !IntegerOf(ReadsAs(value))) {
    made.push_back({ValueWarning::Kind::NotANumber, {}, std::nullopt});
  }
  return made;
}

}  // namespace tolvek::sheet
