#pragma once
// What a table or a bulk edit cannot do, named by its place, so that nothing is written.
#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/TextTable.h"

namespace tolvek::sheet {

struct Refusal {
  CellPlace place;      // line 0: no place in a table (a command-line edit)
  std::string column;   // the heading of the cell, or empty
  std::string message;  // UTF-8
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
