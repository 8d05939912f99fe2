// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thing record between the keys of its section and its values: how a load reads the keys and a
// store writes them, in store order; what a typed text reads back as once written; and in which
// state each value of a section stands, with the text every view shows for it. Widget-free and
// without words of its own: the views word the states that need words.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ini/IniFile.h"
#include "model/StatTable.h"
#include "model/Thing.h"

namespace tolvek {

// Name, ID, Type, the 28 stats in stat order and ImageID: the keys a store writes, in the order it
// writes them. ImageNum and the picture chunks follow them (model/PictureChunks).
inline constexpr std::size_t kStoredKeyCount = 3 + kStatCount + 1;
const std::array<std::string_view, kStoredKeyCount>& StoreOrder();

// What a missing stat reads as: a new thing's stats are this too.
inline constexpr std::string_view kStatDefault = "0";

// The reading rule: what the things file gives back for a value written as typed, character for
// character. Blanks at its ends are trimmed and one pair of enclosing quotes (" or ') taken off,
// so "  7 " reads back as "7" and "\"q\"" as "q".
std::string_view ReadsAs(std::string_view typed);
// Whether writing the typed text changes nothing a reader sees of a value the file gives back:
// the value is the typed text itself, or what the typed text reads back as. What every "is this a
// change" of a typed text asks, so that an unchanged table or export changes no byte.
bool ReadsTheSame(std::string_view typed, std::string_view value);

// The integer text rule on a value as read; nothing when the rule reads no number.
std::optional<std::int32_t> IntegerOf(std::string_view value);

// ImageNum and the chunk keys Image0, Image1, ... (letter case aside).
bool IsPictureChunkOrCount(std::string_view key);
// The keys that make up a thing's picture as one value: ImageID, ImageNum and the chunks.
bool IsPictureKey(std::string_view key);

// Reads Name, ID, Type and the 28 stats of the section into the thing, each missing or unreadable
// value giving a new thing's (Name "Новая вещь", ID freshId, Type 0, every stat "0"; an empty
// text stays empty). Returns whether the section has a Type key at all; missingStats, when given,
// marks the stats whose key the section lacks.
bool ReadThingKeys(ini::IniFile& file, std::string_view section, std::int32_t freshId, Thing& thing,
                   std::bitset<kStatCount>* missingStats = nullptr);
// The section's ImageID by the integer text rule, 0 when missing or unreadable.
std::int32_t ReadImageID(ini::IniFile& file, std::string_view section);
// Writes the thing's keys in store order, texts character for character and integers in decimal,
// then for a stock picture ImageNum 0, for a custom one ImageID 0 once more, ImageNum and the
// chunks. Neither flushes nor removes a key.
void WriteThingKeys(ini::IniFile& file, std::string_view section, const Thing& thing);

// The state of one value of a thing's section as a view shows it.
enum class ValueState {
  Present,         // the section holds it
  Missing,         // the section lacks the key: the load's default stands in for it
  Empty,           // the key with nothing after "="
  UnknownType,     // a Type that the type list does not hold
  UnknownPicture,  // an ImageID that the catalogue has no row for
};

// What every view shows of a value: for a text value (Name, a stat) the text a load gives
// (Windows-1251; a view into the value or into the load's default), for an integer (Type,
// ImageID) the number a load reads, shown in decimal and worded by the views in the unknown
// states. Made for every cell painted, so it copies nothing.
struct ShownValue {
  ValueState state = ValueState::Present;
  std::string_view text;    // text values only
  std::int32_t number = 0;  // integers only
  bool integer = false;
};

// `value` is what the file gives back for the key (nothing when the section lacks it).
// Name: missing shows "Новая вещь", as a load reads it.
ShownValue ShownName(std::optional<std::string_view> value);
// A stat: missing shows "0", as a load reads it; empty shows nothing.
ShownValue ShownStat(std::optional<std::string_view> value);
// Type: UnknownType when the section has one that `listed` says the type list lacks. A missing
// one is Missing with the number 0.
template <class Listed>
ShownValue ShownType(std::optional<std::string_view> value, Listed&& listed);
// ImageID: missing, empty or unreadable shows 0; UnknownPicture when not 0 and `catalogueHasRow`
// says no (nothing: not known, shown as present).
ShownValue ShownImageID(std::optional<std::string_view> value, std::optional<bool> catalogueHasRow);

// The integer a load reads for the value, 0 when missing or unreadable; and its shown state.
ShownValue ShownInteger(std::optional<std::string_view> value);

template <class Listed>
ShownValue ShownType(std::optional<std::string_view> value, Listed&& listed) {
  ShownValue shown = ShownInteger(value);
  if (value && !listed(shown.number)) shown.state = ValueState::UnknownType;
  return shown;
}

}  // namespace tolvek
