// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a things file: the snapshot reads every section, key and value as the engine does,
// and the file's table, written as CSV and imported back, changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "ini/IniFile.h"
#include "sheet/CsvTable.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ImportPlan.h"
#include "sheet/TableExport.h"
#include "sheet/ThingRows.h"
#include "sheet/ThingsDifference.h"

// Reads one input twice, through the engine from a scratch file and through FileSnapshot from
// memory, and requires the same sections, keys and values of both. The snapshot is then exported
// as a table, written as CSV, read again and planned as an import, which must come out empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::ScratchFile("snapshot.prt");
  fuzz::WriteScratchFile(path, bytes);
  ini::IniFile file(path);
  const sheet::FileSnapshot snapshot = sheet::FileSnapshot::FromBytes(bytes);

  for (const sheet::SnapshotSection& section : snapshot.Sections()) {
    const std::string identifier(section.name);
    fuzz::Require(file.SectionExists(identifier), [&] { return "no section " + fuzz::Printable(identifier); });
    std::vector<std::string> keys;
    for (const sheet::KeyValue& key : sheet::KeyValuesOf(section)) {
      keys.emplace_back(key.name);
      // An absent value is not equal to any string, so a key that the engine fails to find is
      // reported even when the snapshot holds it as empty.
      const auto value = file.ReadValue(identifier, key.name);
      fuzz::Require(value == std::string(key.value), [&] {
        return "[" + fuzz::Printable(identifier) + "] " + fuzz::Printable(key.name) + ": the engine reads " +
               fuzz::PrintableValue(value) + ", the snapshot \"" + fuzz::Printable(key.value) + "\"";
      });
    }
    // Order counts as well as the names.
    fuzz::Require(keys == file.ReadKeys(identifier),
                  [&] { return "other keys in [" + fuzz::Printable(identifier) + "]"; });
  }
  std::vector<std::string> listed;
  file.ReadSections(listed);
  // The engine lists each copy of a section, while the snapshot keeps repeated ones apart: for
  // [a], [b], [a] the engine gives 3, the snapshot 2 and 1.
  fuzz::Require(listed.size() == snapshot.Sections().size() + snapshot.Duplicates().size(),
                [&] { return "the engine lists " + std::to_string(listed.size()) + " sections"; });

  std::string csv;
  sheet::WriteDelimited(sheet::ThingsTable(snapshot), ';', csv);
  // The delimiter must be the one used for writing, or the columns would not be found again.
  const sheet::EditPlan plan = sheet::PlanImport(snapshot, sheet::EditsFromTable(sheet::ReadDelimited(csv, ';')), {});
  fuzz::Require(plan.Empty(), [&] {
    return "an unchanged table changes the file:\n" + sheet::DifferenceText(sheet::DifferenceOf(plan)) + "in " +
           fuzz::Printable(bytes);
  });
  return 0;
}
