// What importing a table costs: about the table's own size and the file's, not kilobytes per row.
// A million rows of one cell each are planned in a child under a bound on its address space that
// a copy of every column for every row exceeds many times.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "sheet/CsvTable.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ImportPlan.h"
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
          edits.emplace(EditsFromTable(ReadDelimited(table)));
        }
        if (edits->RowCount() != kRows) return std::string("rows lost");
        const EditPlan plan = PlanImport(*snapshot, *edits, {});
        return plan.Empty() ? std::string() : std::string("rows the file holds as they are planned changes");
      },
      ChildOptions().WithMemoryLimit(kProgramBytes + kSnapshotBytes + kTableBytes));
  EXPECT_TRUE(result.Exited(0)) << result.out << result.err << " signal " << result.signal;
}

}  // namespace
}  // namespace tolvek::test
