// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tolvek::fuzz {
namespace {

// Gives a process one scratch folder, made on the first request and reused afterwards, with
// helpers to overwrite and read files in it. The path kept here is the shared state: it stays
// empty until Folder has made the directory, and RemoveFolder uses it at exit. Nothing locks it,
// so first calls must not run at the same time.
std::string folder;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// libFuzzer ends a run without running atexit handlers, so scripts/fuzz.sh hands every target a
// folder of its own (TOLVEK_FUZZ_SCRATCH) and removes it afterwards.
std::string BaseFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* given = std::getenv("TOLVEK_FUZZ_SCRATCH"); given && *given) return given;
  if (std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
  return std::filesystem::temp_directory_path().string();
}

const std::string& Folder() {
  if (folder.empty()) {
    std::string pattern = BaseFolder() + "/tolvek-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    folder = pattern;
    // Registered only in the branch that makes the folder, so it runs once and with a path that is
    // set.
    std::atexit(RemoveFolder);
  }
  return folder;
}

}  // namespace

std::string ScratchFile(std::string_view name) { return Folder() + "/" + std::string(name); }

void WriteScratchFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write the scratch file %s\n", path.c_str());
    std::abort();
  }
}

std::string ReadScratchFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tolvek::fuzz
