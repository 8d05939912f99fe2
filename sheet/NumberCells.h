// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as spreadsheets and data-frame libraries write them into a table: "4.0", "-2.0",
// "1e2", "1E+1". One that denotes a whole number of 32 bits exactly is that number; any other is
// no value a things file's number keys can hold.
#include <cstdint>
#include <string_view>

namespace tolvek::sheet {

struct NumberCell {
  enum class Reading {
    NotANumber,  // no decimal number at all: a text
    Whole,       // exactly `value`
    NotWhole,    // a fraction remains ("4.5")
    BeyondRange  // whole, but not of 32 bits ("2147483648", "1e10")
  };
  Reading reading = Reading::NotANumber;
  std::int32_t value = 0;
};

// Reads an optional sign, digits with an optional "." and fraction (digits on at least one side
// of it), and an optional exponent ("e" or "E", an optional sign, digits); nothing else, not
// even blanks. Exact: no floating point is involved, so "0.1e1" is 1 and "2.0000000001" is not
// whole.
NumberCell ReadNumberCell(std::string_view text);

}  // namespace tolvek::sheet
