// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a table or a bulk edit cannot do, named by its place, so that nothing is written.
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sheet/StoredText.h"
#include "sheet/TextTable.h"

namespace tolvek::sheet {

struct Refusal {
  // What is refused, and which of the fields below it names.
  enum class Kind {
    Other,                 // message alone
    RepeatedRow,           // text: the identifier; number: the line of the first row naming it
    UnknownThing,          // text: the identifier; nearest: a name of the file like it, if any
    BadIdentifier,         // text: the identifier; problem
    NotWholeNumber,        // text: the cell's text ("abc", or a number with a fraction: "4.5")
    BadValue,              // text: the cell's text; problem
    NotANumberWhenStrict,  // text: the cell's text, which the integer text rule does not read
    PictureUnreadable,     // cause: why the picture given for the thing cannot be read
    PictureForStockThing,  // number: the thing's stock picture (ImageID)
    UnknownColumn,         // text: the heading; nearest: a column name like it, if any
    RepeatedColumn,        // text: the column
    NoIdentifierColumn,
    UnwritableCharacter,  // text: the character that Windows-1251 lacks
    NotUtf8,
    NoIdentifier,          // a row without an identifier
    BeyondIntegerRange,    // text: a whole number that is not of 32 bits ("2147483648", "1e10")
    Utf8ReadAsCp1251,      // text: UTF-8 that something read as Windows-1251 ("РњРµС‡" for "Меч")
    QuestionMarks,         // text: letters replaced by "?" where the file holds Cyrillic
    ReplacementCharacter,  // text: the cell, with U+FFFD where a reader lost a character
    UnknownTypeName,       // text: a Type cell that is neither a number nor a type's name
  };

  CellPlace place;      // line 0: no place in a table (a command-line edit)
  std::string column;   // the heading of the cell, or empty
  std::string message;  // the English of the command-line tools, UTF-8
  Kind kind = Kind::Other;
  std::string text;     // UTF-8
  std::string nearest;  // UTF-8
  std::int64_t number = 0;
  std::optional<TextProblem> problem;
  std::exception_ptr cause;
};

// A refusal of that kind; the arguments are set on what it returns.
Refusal MakeRefusal(CellPlace place, std::string column, Refusal::Kind kind, std::string message);

// "line 3, column 5 (Force): <message>".
std::string RefusalText(const Refusal& refusal);

// Thrown with every refusal found, in reading order (by line, then column); what() lists the
// first twenty, one per line.
class RefusedEdits : public std::runtime_error {
 public:
  explicit RefusedEdits(std::vector<Refusal> refusals);
  const std::vector<Refusal>& Refusals() const { return refusals_; }

 private:
  std::vector<Refusal> refusals_;
};

}  // namespace tolvek::sheet
