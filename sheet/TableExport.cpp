// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TableExport.h"

#include "sheet/CodePage.h"
#include "sheet/InParts.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {

// Builds the things table from a snapshot, with one record per section in the snapshot's order and
// the column keys as headings.
TextTable ThingsTable(const FileSnapshot& snapshot) {
  TextTable table;
  for (const ThingColumn& column : ThingColumns()) table.headings.emplace_back(column.name);
  const std::vector<SnapshotSection>& sections = snapshot.Sections();
  // Sized before InParts runs, so that each range fills its own records in place and the vector
  // never reallocates meanwhile.
  table.records.resize(sections.size());
  InParts(sections.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; ++at) {
      const ThingRow row = RowOf(sections[at]);
      TableRecord& record = table.records[at];
      record.cells.resize(kColumnCount);
      for (std::size_t i = 0; i < kColumnCount; ++i) {
        // A cell the row lacks keeps given unset, which tells it from one that is present but
        // empty.
        if (!row.cells[i]) continue;
        record.cells[i].given = true;
        record.cells[i].text = FileTextToUtf8(*row.cells[i]);
      }
    }
  });
  return table;
}

}  // namespace tolvek::sheet
