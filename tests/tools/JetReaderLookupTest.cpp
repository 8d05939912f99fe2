// SPDX-License-Identifier: GPL-3.0-or-later
// The Jet helper is run only from the running program's own folder or from the installed helpers'
// folder: never from the current folder, PATH or the tree the program was built in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "catalogue/JetReaderProcess.h"
#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

const std::string kInstalledHelper = std::string(TOLVEK_INSTALLED_HELPERS_DIR) + "/tolvek-jet-reader";

// The start of a Jet 4 file, two pages long: enough for the catalogue to hand it to the helper.
std::string JetHeader() {
  std::string bytes("\x00\x01\x00\x00Standard Jet DB\x00", 20);
  bytes += std::string("\x01\x00\x00\x00", 4);
  bytes.resize(8192, '\0');
  return bytes;
}

// A stand-in helper that notes where it was run from and fails.
void WriteFakeHelper(const std::filesystem::path& file, const std::filesystem::path& marker) {
  WriteBytes(file, "#!/bin/sh\necho \"$0\" >> '" + marker.string() + "'\nexit 3\n");
  std::filesystem::permissions(file, static_cast<std::filesystem::perms>(0755));
}

// Sets PATH while it lives.
class PathVariable {
 public:
  explicit PathVariable(const std::string& value) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", value.c_str(), 1);
  }
  ~PathVariable() { ::setenv("PATH", old_.c_str(), 1); }
  PathVariable(const PathVariable&) = delete;
  PathVariable& operator=(const PathVariable&) = delete;

 private:
  std::string old_;
};

TEST(JetReaderLookup, TheTestProgramsFindTheHelperBesideThem) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(JetReaderProgram(), (self.parent_path() / "tolvek-jet-reader").string());
  EXPECT_EQ(JetReaderPlaces(),
            (std::vector<std::string>{(self.parent_path() / "tolvek-jet-reader").string(), kInstalledHelper}));
}

TEST(JetReaderLookup, OnlyTheProgramsOwnFolderCountsBeforeTheInstalledOne) {
  if (std::filesystem::exists(kInstalledHelper)) {
    GTEST_SKIP() << "a helper is installed at " << kInstalledHelper << ", which every program may use";
  }
  ScratchFolder folder;
  const std::filesystem::path bin = folder / "bin";
  const std::filesystem::path work = folder / "work";
  const std::filesystem::path elsewhere = folder / "on-path";
  for (const auto& made : {bin, work, elsewhere}) std::filesystem::create_directory(made);
  std::filesystem::copy_file(TOLVEK_CATALOGUE_TOOL, bin / "tolvek-catalogue");
  WriteBytes(work / "db.mdb", JetHeader());
  const std::filesystem::path marker = folder / "ran";
  WriteFakeHelper(work / "tolvek-jet-reader", marker);
  WriteFakeHelper(elsewhere / "tolvek-jet-reader", marker);
  const PathVariable path(elsewhere.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));

  const std::string notInstalled =
      "tolvek-catalogue: Cannot read the catalogue db.mdb: its reader is not installed: "
      "there is no tolvek-jet-reader program at " +
      (bin / "tolvek-jet-reader").string() + " nor " + kInstalledHelper + "\n";
  const struct {
    const char* beside;  // what stands beside the copied program under the helper's name
    std::string err;
  } cases[] = {
      {"nothing", notInstalled},
      {"a folder", notInstalled},
      {"a file that may not be run", notInstalled},
      {"a program",
       "tolvek-catalogue: Cannot read the catalogue db.mdb: the file is damaged (its reader stopped with "
       "exit code 3)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beside);
    const std::filesystem::path beside = bin / "tolvek-jet-reader";
    std::filesystem::remove_all(beside);
    if (std::string(c.beside) == "a folder") std::filesystem::create_directory(beside);
    if (std::string(c.beside) == "a file that may not be run") WriteBytes(beside, "#!/bin/sh\nexit 0\n");
    if (std::string(c.beside) == "a program") WriteFakeHelper(beside, marker);
    const ProgramRun run = RunProgram((bin / "tolvek-catalogue").string(), {"types"}, {.folder = work});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(ReadBytes(marker), (bin / "tolvek-jet-reader").string() + "\n") << "only the helper beside it ran";
}

}  // namespace
}  // namespace tolvek::test
