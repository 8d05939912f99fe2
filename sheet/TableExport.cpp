#include "sheet/TableExport.h"

#include "sheet/CodePage.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {

TextTable ThingsTable(const FileSnapshot& snapshot) {
  TextTable table;
  for (const ThingColumn& column : ThingColumns()) table.headings.emplace_back(column.name);
  table.records.reserve(snapshot.Sections().size());
  for (const SnapshotSection& section : snapshot.Sections()) {
    const ThingRow row = RowOf(section);
    TableRecord record;
    record.cells.resize(kColumnCount);
    for (std::size_t i = 0; i < kColumnCount; ++i) {
      if (!row.cells[i]) continue;
      record.cells[i].given = true;
      record.cells[i].text = FileTextToUtf8(*row.cells[i]);
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

}  // namespace tolvek::sheet
