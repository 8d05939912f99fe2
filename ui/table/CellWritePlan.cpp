// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/CellWritePlan.h"

#include <array>
#include <optional>

#include "ini/FoldedNames.h"
#include "sheet/CodePage.h"
#include "sheet/ImportPlan.h"
#include "sheet/InParts.h"
#include "sheet/Refusal.h"
#include "sheet/TextTable.h"
#include "sheet/ThingColumns.h"

namespace tolvek {

// Gathers single cell edits into a grid of records by keys and plans it against a snapshot of the
// file. The constructor first gives every cell its record and column, and only then, when the
// grid's size is known, converts the texts and puts them in place. Plan cuts the records into
// parts, turns each into a table that is checked and then planned, and joins the results in record
// order once all parts are done. SectionStatesOf reads the same kind of snapshot for the sections
// as they stand.
CellRecords::CellRecords(const std::vector<CellWrite>& cells, const std::function<QString(const QString&)>& typeText) {
  // The records by their things' folded hashes, open addressing at most half full: a slot holds
  // the record + 1, or 0 when free.
  std::size_t capacity = 16;
  while (capacity < 2 * cells.size()) capacity *= 2;
  // Parallel to things_: the hash of each record, so that most unequal names are told apart
  // without comparing text.
  std::vector<std::uint32_t> hashes;
  std::vector<std::size_t> recordInSlot(capacity, 0);
  std::array<std::size_t, sheet::kColumnCount> headingOf{};  // 1 + the column's place in columns_; 0: none yet
  std::vector<std::size_t> recordOfCell(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellWrite& cell = cells[i];
    const std::uint32_t hash = ini::FoldedHash(cell.identifier);
    // The capacity is a power of two, so the mask gives a slot in range: 100 cells need at least
    // 200 slots and get 256. As at least half stay free, the search below always meets a free slot
    // or the name.
    std::size_t slot = hash & (capacity - 1);
    while (recordInSlot[slot] != 0) {
      const std::size_t record = recordInSlot[slot] - 1;
      if (hashes[record] == hash && ini::FoldedEqual(things_[record], cell.identifier)) break;
      slot = (slot + 1) & (capacity - 1);
    }
    if (recordInSlot[slot] == 0) {
      things_.push_back(cell.identifier);
      hashes.push_back(hash);
      recordInSlot[slot] = things_.size();
    }
    recordOfCell[i] = recordInSlot[slot] - 1;
    std::size_t& heading = headingOf[cell.sheetColumn];
    if (heading == 0) {
      columns_.push_back(cell.sheetColumn);
      heading = columns_.size();
    }
  }
  // Places that no cell names keep an empty text and a false given_, which tells them from a cell
  // set to an empty text.
  texts_.resize(things_.size() * columns_.size());
  given_.resize(texts_.size());
  // A fill gives every cell the same text: it is converted once.
  std::optional<std::pair<bool, QString>> lastTyped;
  std::string lastText;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellWrite& cell = cells[i];
    const bool type = cell.sheetColumn == sheet::kTypeColumn;
    // Whether the column is Type is compared too, as the same typed text goes through typeText
    // there and is taken as it is elsewhere.
    if (!lastTyped || lastTyped->first != type || lastTyped->second != cell.text) {
      lastTyped.emplace(type, cell.text);
      lastText = (type ? typeText(cell.text) : cell.text).toStdString();
    }
    // With 3 columns, record 2 and column 1 meet at 2 * 3 + 1 = 7. A later cell for the same place
    // overwrites the earlier one.
    const std::size_t at = recordOfCell[i] * columns_.size() + (headingOf[cell.sheetColumn] - 1);
    texts_[at] = lastText;
    given_[at] = true;
  }
}

sheet::EditPlan CellRecords::Plan(const sheet::FileSnapshot& file) const {
  // Each part of the records is a table of its own, converted and planned on a thread of its own;
  // the records keep their numbers, so that a refusal names its thing.
  constexpr std::size_t kRecordsPerPart = 2048;
  const std::size_t parts = ini::PartCount(things_.size(), kRecordsPerPart);
  std::vector<sheet::EditPlan> plans(parts);
  std::vector<std::vector<sheet::Refusal>> unwritable(parts), refused(parts);
  ini::InParts(things_.size(), kRecordsPerPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    sheet::TextTable table;
    table.headings.emplace_back(sheet::ThingColumns()[sheet::kIdentifierColumn].name);
    table.headingPlaces.push_back({0, 1});
    for (const std::size_t column : columns_) {
      table.headings.emplace_back(sheet::ThingColumns()[column].name);
      table.headingPlaces.push_back({0, table.headings.size()});
    }
    table.records.reserve(end - begin);
    for (std::size_t record = begin; record < end; ++record) {
      sheet::TableRecord& row = table.records.emplace_back();
      row.line = record + 1;
      row.cells.resize(table.headings.size());
      for (std::size_t i = 0; i < row.cells.size(); ++i) row.cells[i].place = {record + 1, i + 1};
      row.cells[0].text = sheet::FileTextToUtf8(things_[record]);
      row.cells[0].given = true;
      for (std::size_t column = 0; column < columns_.size(); ++column) {
        const std::size_t at = record * columns_.size() + column;
        row.cells[column + 1].text = texts_[at];
        row.cells[column + 1].given = given_[at];
      }
    }
    std::optional<sheet::TableEdits> edits;
    try {
      edits.emplace(sheet::EditsFromTable(table));
    } catch (const sheet::RefusedEdits& refusal) {
      // A part writes only the elements at its own index, in vectors sized beforehand, so the
      // threads need no lock. A part refused here has no plan.
      unwritable[part] = refusal.Refusals();
      return;
    }
    try {
      plans[part] = sheet::PlanImport(file, *edits, {});
    } catch (const sheet::RefusedEdits& refusal) {
      refused[part] = refusal.Refusals();
    }
  });
  // Texts the file cannot hold are refused before anything is planned, as one table's would be.
  for (const auto* kind : {&unwritable, &refused}) {
    std::vector<sheet::Refusal> all;
    // Joined by part number, so the order is that of the records, whichever thread ended first.
    for (const std::vector<sheet::Refusal>& part : *kind) all.insert(all.end(), part.begin(), part.end());
    if (!all.empty()) throw sheet::RefusedEdits(std::move(all));
  }
  sheet::EditPlan plan = std::move(plans.front());
  for (std::size_t part = 1; part < parts; ++part) {
    for (sheet::ThingEdit& thing : plans[part].things) plan.things.push_back(std::move(thing));
  }
  return plan;
}

std::vector<SectionState> SectionStatesOf(const sheet::FileSnapshot& file, const std::vector<std::string>& things) {
  // Sized before the threads start: each fills its own elements and nothing grows. A thing without
  // a section keeps its identifier with the default text and place.
  std::vector<SectionState> states(things.size());
  sheet::InParts(things.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      states[i].identifier = things[i];
      if (const sheet::SnapshotSection* section = file.Find(things[i])) {
        states[i].text = std::string(section->bytes);
        states[i].place = section->place;
      }
    }
  });
  return states;
}

}  // namespace tolvek
