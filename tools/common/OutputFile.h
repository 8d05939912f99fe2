// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output file of a command (a picture, a catalogue): written whole or not at all, and never
// over a file the command reads.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::tools {

// What stopped an output; the message is "Cannot write <file>: <reason>".
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file the command reads, which its output must not replace.
struct InputFile {
  std::string path;
  std::string what;  // how the message names it: "the things file", "the catalogue"
};

// Throws OutputError when `out` names one of the inputs: the same file (device and inode) under
// any name, through links or as another hard link. Inputs that do not exist are passed over.
void RefuseInputAsOutput(const std::string& out, const std::vector<InputFile>& inputs);

// Makes `out` hold exactly `bytes`, after RefuseInputAsOutput. Symbolic links are followed.
// A regular file, or one that does not exist yet, is written as a fresh file in its folder that
// is synced and renamed over it (keeping the old file's permission bits), and the folder synced:
// OUT holds either its old content or the new one, and no fresh file is left behind. A file that
// is not writable is refused like the system refuses a write to it. A character device
// (/dev/null, a terminal) or a pipe is written directly; a pipe that no program reads is refused
// at once rather than waited on. A folder and any other kind of file are refused. Every failure
// (a full disk, a folder that cannot be written) throws OutputError.
void WriteOutputFile(const std::string& out, std::string_view bytes, const std::vector<InputFile>& inputs);

}  // namespace tolvek::tools
