// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/FormulaMarks.h"

namespace tolvek::sheet {
namespace {

// Decides which texts are written behind an apostrophe and takes that apostrophe off again, both
// by one test, so that reading undoes writing.
bool StartsAFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

bool IsWholeNegativeNumber(std::string_view text) {
  if (text.size() < 2 || text[0] != '-') return false;
  for (const char c : text.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool NeedsFormulaMark(std::string_view text) {
  if (IsWholeNegativeNumber(text)) return false;
  // Leading apostrophes are skipped: "'=x" needs a mark too, or reading would strip its own.
  const std::size_t marks = text.find_first_not_of(kFormulaMark);
  return marks != std::string_view::npos && StartsAFormula(text[marks]);
}

std::string_view WithoutFormulaMark(std::string_view cell) {
  if (cell.empty() || cell.front() != kFormulaMark) return cell;
  const std::string_view text = cell.substr(1);
  // "'-3" keeps its apostrophe, since "-3" is not marked.
  return NeedsFormulaMark(text) ? text : cell;
}

}  // namespace tolvek::sheet
