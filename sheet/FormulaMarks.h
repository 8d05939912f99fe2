// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that a spreadsheet would take for formulas, as delimited tables carry them: written after
// one apostrophe, the mark spreadsheets keep as text, and read back with that one apostrophe off.
#include <string_view>

namespace tolvek::sheet {

// Whether the text is written with a mark: it begins with "=", "+", "-", "@", a tab or a CR,
// after any number of apostrophes (so that a text that begins with an apostrophe comes back
// whole), except a whole negative number such as "-3", which a spreadsheet keeps as it is.
bool NeedsFormulaMark(std::string_view text);

inline constexpr char kFormulaMark = '\'';

// The cell's text without its mark: one apostrophe off a cell that is an apostrophe and then a
// text NeedsFormulaMark marks; any other cell as it stands. Undoes a written mark exactly.
std::string_view WithoutFormulaMark(std::string_view cell);

}  // namespace tolvek::sheet
