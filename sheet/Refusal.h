#pragma once
// What a table or a bulk edit cannot do, named by its place, so that nothing is written.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sheet/TextTable.h"

namespace tolvek::sheet {

// What a refusal is about, for a front end that words it itself; Unsorted for those that carry
// their message alone.
enum class RefusalKind {
  Unsorted,
  NotWholeNumber,        // a number cell with a fraction ("4.5")
  BeyondIntegerRange,    // a whole number that is not of 32 bits ("2147483648", "1e10")
  Utf8ReadAsCp1251,      // UTF-8 that something read as Windows-1251 ("РњРµС‡" for "Меч")
  QuestionMarks,         // letters replaced by "?" ("??? ??????" where the file holds Cyrillic)
  ReplacementCharacter,  // U+FFFD, where a reader lost a character it could not decode
  UnknownTypeName,       // a Type cell that is neither a number nor a type's name
};

struct Refusal {
  Refusal() = default;
  Refusal(CellPlace at, std::string heading, std::string text, RefusalKind sort = RefusalKind::Unsorted,
          std::string cellText = {})
      : place(at), column(std::move(heading)), message(std::move(text)), kind(sort), cell(std::move(cellText)) {}

  CellPlace place;      // line 0: no place in a table (a command-line edit)
  std::string column;   // the heading of the cell, or empty
  std::string message;  // UTF-8
  RefusalKind kind = RefusalKind::Unsorted;
  std::string cell;  // the cell's text as the table gave it (UTF-8), for the kinds that name it
};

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
