// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running the built command-line programs as a user would: in a folder, under a deadline,
// optionally as the unprivileged user; and the files their tests are made of.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/TmpfsMount.h"

namespace tolvek::test {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

struct ProgramRun {
  bool finished = false;  // false: it was still running at the deadline and was killed
  int exitCode = -1;      // -1 when it ended on a signal
  std::string out;
  std::string err;
};

struct RunOptions {
  std::filesystem::path folder = ".";  // its current folder
  bool unprivileged = false;           // as the user 65534 when the tests run as root
  std::chrono::seconds deadline{30};   // a guard against hanging, not a measure of speed
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunOptions& options = {});
inline ProgramRun RunPrt(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
  return RunProgram(TOLVEK_PRT_PROGRAM, arguments, options);
}
inline ProgramRun RunCatalogueTool(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
  return RunProgram(TOLVEK_CATALOGUE_TOOL, arguments, options);
}

// Hands the path (and, for a folder, everything in it) to the unprivileged user when root.
void GiveAwayTree(const std::filesystem::path& path);
// True when this process is root, so that a permission test needs the unprivileged user.
bool RunningAsRoot();

// The names in a folder, sorted: what a command left beside its output.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// A things file section that holds a thing with every stat 0 and the given picture: custom
// picture bytes when imageId is 0, else a reference to that stock picture.
std::string ThingSection(const std::string& identifier, std::int32_t imageId, const std::string& picture = "");

// An SQLite catalogue of one type (5, "Оружие") and the given pictures of that type.
struct CataloguePicture {
  std::int32_t id;
  std::string image;
};
void WriteCatalogue(const std::filesystem::path& file, const std::vector<CataloguePicture>& pictures);

}  // namespace tolvek::test
