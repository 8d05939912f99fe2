// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TextTable.h"

#include <utility>

namespace tolvek::sheet {

namespace {

// Only RepeatedMember reads name, and only WrongCellCount reads count and expected; the other
// problems ignore them. The switch has no default, so a compiler that checks enum switches can
// report an enumerator added without a text.
std::string EnglishText(TableSyntax problem, const std::string& name, std::size_t count, std::size_t expected) {
  switch (problem) {
    case TableSyntax::UnclosedQuotedCell: return "the quoted cell that begins here is never closed";
    case TableSyntax::TextAfterClosingQuote: return "text follows the closing quote of a cell";
    case TableSyntax::EmptyTable: return "the table is empty: it needs a heading line";
    case TableSyntax::WrongCellCount:
      // A record of 5 cells under 7 headings gives "5 cells where the heading line has 7".
      return std::to_string(count) + " cells where the heading line has " + std::to_string(expected);
    case TableSyntax::TooLarge: return "the table is larger than 4 GB";
    case TableSyntax::NotAnArray: return "a table must be an array of objects";
    case TableSyntax::NotAnObject: return "each record of the table must be an object";
    case TableSyntax::ExpectedCommaOrBracket: return "expected \",\" or \"]\" after an object";
    case TableSyntax::ExpectedCommaOrBrace: return "expected \",\" or \"}\" after a member";
    case TableSyntax::ExpectedMemberName: return "expected a member name in double quotes";
    case TableSyntax::ExpectedColon: return "expected \":\" after a member name";
    case TableSyntax::RepeatedMember: return "the member \"" + name + "\" appears twice";
    case TableSyntax::BadCellValue: return "a cell must be a text, a number or null";
    case TableSyntax::NumberWithoutDigits: return "a number needs digits";
    case TableSyntax::FractionWithoutDigits: return "a number needs digits after \".\"";
    case TableSyntax::ExponentWithoutDigits: return "a number needs digits in its exponent";
    case TableSyntax::BadUnicodeEscape: return "\\u needs four hexadecimal digits";
    case TableSyntax::UnclosedText: return "a text is never closed";
    case TableSyntax::ControlCharacter: return "a control character must be escaped in a text";
    case TableSyntax::LoneSurrogate: return "a lone surrogate cannot be a character";
    case TableSyntax::UnknownEscape: return "an unknown escape in a text";
    case TableSyntax::TextAfterTable: return "text follows the end of the table";
    case TableSyntax::Utf16LoneSurrogate: return "UTF-16 text with a surrogate without its partner";
    case TableSyntax::Utf16HalfCharacter: return "UTF-16 text whose last byte is half a character";
  }
  // Reached only by a value that is none of the enumerators, since every case returns.
  return {};
}

}  // namespace

TableSyntaxError::TableSyntaxError(CellPlace place, TableSyntax problem, std::string name, std::size_t count,
                                   std::size_t expected)
    : std::runtime_error(PlaceText(place) + ": " + EnglishText(problem, name, count, expected)),
      place_(place),
      problem_(problem),
      name_(std::move(name)),
      count_(count),
      expected_(expected) {}

std::string PlaceText(CellPlace place) {
  std::string text = "line " + std::to_string(place.line);
  if (place.column != 0) text += ", column " + std::to_string(place.column);
  return text;
}

// The result is a view into the caller's bytes, so those must outlive it. One mark at most is
// taken off; a text without one comes back as it is.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace tolvek::sheet
