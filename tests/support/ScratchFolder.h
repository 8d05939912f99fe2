// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end,
// even when a test took away its write permission.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole content of a file, byte for byte; empty when it does not exist.
std::string ReadBytes(const std::filesystem::path& file);
// The whole content of a file that must exist: a missing or unreadable file throws.
std::string ReadExistingBytes(const std::filesystem::path& file);
// Replaces the file's content with exactly these bytes; throws when they cannot be written.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// The entries of a folder other than the ones named, sorted: what a write left behind. Empty
// when the folder cannot be read.
std::vector<std::string> OtherEntries(const std::filesystem::path& folder, const std::vector<std::string>& expected);

}  // namespace tolvek::test
