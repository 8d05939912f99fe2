// SPDX-License-Identifier: GPL-3.0-or-later
// What importing a table costs: about the table's own size and the file's, not kilobytes per row.
// A million rows of one cell each are planned in a child under a bound on its address space that
// a copy of every column for every row exceeds many times; and the edits read straight from a
// delimited table's text are the edits of the table read whole, refusals and errors included.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/CsvTable.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ImportPlan.h"
#include "sheet/Refusal.h"
#include "tests/support/RunProgram.h"
#include "tests/support/Sanitizers.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

constexpr std::size_t kRows = 1000000;
// What the test program maps before any work: its libraries, the runtime, the threads' stacks
// and their allocators' arenas.
constexpr std::size_t kProgramBytes = 256u << 20;
// The file of a million tiny sections is 21 MB; its snapshot costs about ten times that.
constexpr std::size_t kSnapshotBytes = 256u << 20;
// The table of a million one-cell rows is 9 MB: three times it, rounded up.
constexpr std::size_t kTableBytes = 32u << 20;

std::string Identifier(std::size_t index) {
  char text[16];
  std::snprintf(text, sizeof text, "t%06zu", index);
  return text;
}

TEST(ImportMemory, AMillionOneCellRowsArePlannedWithinThreeTimesTheTableAndTheFilesOwnCost) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
  const ChildResult result = RunInChild(
      [] {
        std::optional<FileSnapshot> snapshot;
        {
          std::string file;
          for (std::size_t i = 0; i < kRows; ++i) file += "[" + Identifier(i) + "]\r\nForce=1\r\n";
          snapshot.emplace(FileSnapshot::FromBytes(file));
        }
        std::optional<TableEdits> edits;
        {
          std::string table = "Identifier\r\n";
          for (std::size_t i = 0; i < kRows; ++i) table += Identifier(kRows - 1 - i) + "\r\n";
          edits.emplace(EditsFromDelimited(std::move(table)));
        }
        if (edits->RowCount() != kRows) return std::string("rows lost");
        const EditPlan plan = PlanImport(*snapshot, *edits, {});
        return plan.Empty() ? std::string() : std::string("rows the file holds as they are planned changes");
      },
      ChildOptions().WithMemoryLimit(kProgramBytes + kSnapshotBytes + kTableBytes));
  EXPECT_TRUE(result.Exited(0)) << result.out << result.err << " signal " << result.signal;
}

// What the edits say of a table: every row's cells and places, or the refusals, or the error.
std::string EditsText(const std::function<TableEdits()>& make) {
  std::string text;
  try {
    const TableEdits edits = make();
    for (std::size_t r = 0; r < edits.RowCount(); ++r) {
      const TableEdits::Row row = edits.RowAt(r);
      text += "row " + std::string(row.identifier) + " at " + PlaceText(row.place) + ":";
      for (std::size_t column = 0; column < kColumnCount; ++column) {
        if (const auto cell = row.CellText(column)) {
          text += " " + std::to_string(column) + "@" + PlaceText(row.PlaceOf(column)) + "=" + std::string(*cell);
        }
      }
      text += "\n";
    }
  } catch (const RefusedEdits& refused) {
    for (const Refusal& refusal : refused.Refusals()) text += "refused " + RefusalText(refusal) + "\n";
  } catch (const TableSyntaxError& error) {
    text += std::string("syntax ") + error.what() + "\n";
  }
  return text;
}

TEST(ImportMemory, EditsReadFromADelimitedTextAreTheEditsOfItsTable) {
  const struct {
    const char* label;
    std::string text;
    std::optional<char> delimiter;
  } cases[] = {
      {"plain, Cyrillic, a byte order mark", "\xEF\xBB\xBFIdentifier,Name,Force\r\nsword,Меч,3\r\naxe,,-1\r\n",
       std::nullopt},
      {"quoted cells over lines, empty lines, a last line without its end",
       "Force;Identifier\n\n\"1\n2\";\"a\"\"b\"\r\n\r\n4;\" c \"", std::nullopt},
      {"tabs", "Identifier\tLuck\nbow\t7\n", '\t'},
      {"headings with blanks, in another case", " identifier , force \nx,1\n", std::nullopt},
      {"unknown and repeated headings", "Identifier,Forse,Force,force\nx,1,2,3\n", std::nullopt},
      {"no Identifier column", "Name\nx\n", std::nullopt},
      {"rows without identifiers and a character the code page lacks", "Identifier,Name\n,x\ny,☃\n\"\",z\n",
       std::nullopt},
      {"a row of other width", "Identifier,Force\na,1\nb\n", std::nullopt},
      {"a quote never closed", "Identifier\n\"a\nb\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditsText([&] { return EditsFromDelimited(c.text, c.delimiter); }),
              EditsText([&] { return EditsFromTable(ReadDelimited(c.text, c.delimiter)); }))
        << c.label;
  }
  EXPECT_EQ(EditsText([] { return EditsFromDelimited("Identifier,Force\r\na,1\r\n\"b\r\nc\",2\r\n"); }),
            "row a at line 2, column 1: 0@line 2, column 1=a 6@line 2, column 2=1\n"
            "row b\r\nc at line 3, column 1: 0@line 3, column 1=b\r\nc 6@line 4, column 2=2\n");
}

}  // namespace
}  // namespace tolvek::test
