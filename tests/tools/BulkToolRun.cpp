// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/BulkToolRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ScratchFolder.h"

// Runs a child program with its standard streams tied to files in a scratch folder, and reads the
// output files back once the child has ended. Files rather than pipes mean that neither side can
// block on a full pipe, however much is written. RunPrt is the same run with the program fixed by
// TOLVEK_PRT_PROGRAM.
extern char** environ;

namespace tolvek::test {

CommandRun RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::string& input,
                      const std::vector<std::string>& environment) {
  // Kept apart from `folder`, whose content the caller may be watching.
  const test::ScratchFolder capture;
  const std::filesystem::path outFile = capture / "out";
  const std::filesystem::path errFile = capture / "err";
  const std::filesystem::path inFile = capture / "in";
  test::WriteBytes(inFile, input);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  variables.insert(variables.end(), environment.begin(), environment.end());
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(inFile.c_str(), O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The capture files are opened before the change of folder. Exit code 126 means this setup
    // failed and 127 that the program could not be started, unless the program itself returns
    // them.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(folder.c_str()) != 0) {
      ::_exit(126);
    }
    // The pointers refer into `words`, which stays alive until the exec replaces the process;
    // execvpe needs the closing null.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    ::alarm(120);  // a guard against hanging, not a measure of speed
    ::execvpe(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  CommandRun run;
  // The alarm outlives the exec, and SIGALRM kills a program that does not handle it, which gives
  // -1 here.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = test::ReadBytes(outFile);
  run.err = test::ReadBytes(errFile);
  return run;
}

std::string PrtProgram() { return TOLVEK_PRT_PROGRAM; }

CommandRun RunPrt(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::string& input) {
  return RunCommand(PrtProgram(), arguments, folder, input);
}

}  // namespace tolvek::test
