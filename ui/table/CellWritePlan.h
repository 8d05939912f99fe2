// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the table's cell edits write: the cells gathered into one record per thing and planned
// against a version of the file as the sheet module plans an import, the records shared among a
// few threads; and the sections of those things as that version holds them, for the undo.
// Widget-free.
#include <QString>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/SectionState.h"
#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"

namespace tolvek {

// An edit the table refuses before writing anything; the message names the cell and is for the
// user.
class TableEditRefused : public std::runtime_error {
 public:
  explicit TableEditRefused(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// One cell's new text: the thing (Windows-1251 identifier), the column of the sheet module's
// table (a file key) and the text as typed (for Type: a name of the type list or an integer).
struct CellWrite {
  std::string identifier;
  std::size_t sheetColumn = 0;
  QString text;
};

// The cells as records: one per thing in the order the cells first name it, one column per key
// in the order the cells first name it; where cells name the same thing and key, the last counts.
class CellRecords {
 public:
  // Every cell's column is a key of the file other than the identifier. Texts of Type go through
  // typeText (a type's name to its ID).
  CellRecords(const std::vector<CellWrite>& cells, const std::function<QString(const QString&)>& typeText);

  // In the order of the records, which are numbered from 1 as the lines of a table.
  const std::vector<std::string>& Things() const { return things_; }

  // The plan against that version of the file. Throws sheet::RefusedEdits with every refusal in
  // the records' order: those of texts the file cannot hold, or else those the plan makes.
  sheet::EditPlan Plan(const sheet::FileSnapshot& file) const;

 private:
  std::vector<std::string> things_;
  std::vector<std::size_t> columns_;
  std::vector<std::string> texts_;  // UTF-8, of record r and column c at r * columns + c
  std::vector<bool> given_;
};

// The sections of the things as that version of the file holds them, as ThingStore::
// CaptureSections gives them: the first of each name, its place among the section lines.
std::vector<SectionState> SectionStatesOf(const sheet::FileSnapshot& file, const std::vector<std::string>& things);

}  // namespace tolvek
