// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program as a child, in a folder of its own, its output caught whole.
#include <filesystem>
#include <string>
#include <vector>

namespace tolvek::test {

struct CommandRun {
  int exitCode = -1;  // -1: killed by a signal (the hang guard's, after 120 s)
  std::string out;
  std::string err;
};

// Runs `program` (a path, or a name found on PATH) with the arguments in `folder`, standard input
// read from `input`, the environment with the NAME=VALUE entries of `environment` added.
CommandRun RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::string& input = "",
                      const std::vector<std::string>& environment = {});

// The built tolvek-prt.
CommandRun RunPrt(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::string& input = "");

// The path of the built tolvek-prt.
std::string PrtProgram();

}  // namespace tolvek::test
