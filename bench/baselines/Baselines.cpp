// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/baselines/Baselines.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "ini/IniFile.h"

namespace tolvek::bench {
namespace {

// Replaces a file durably with bare system calls, opens one through the engine and reads one
// whole; the three share no state. The first two pass their results through one check, which
// throws with a short name for the step that failed.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

void DurableWrite(const std::filesystem::path& target, const std::string& bytes) {
  const std::string fresh = target.string() + ".baseline";
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Check(fd >= 0, "baseline open");
  // write may take fewer bytes than asked, so each turn goes on from done; empty bytes skip the
  // loop and leave an empty file.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    Check(wrote > 0, "baseline write");
    done += static_cast<std::size_t>(wrote);
  }
  // Synced before the rename, so that after a crash the target's name does not stand for contents
  // that never reached the disk.
  Check(::fsync(fd) == 0 && ::close(fd) == 0, "baseline fsync");
  Check(::rename(fresh.c_str(), target.c_str()) == 0, "baseline rename");
  // The new name is an entry in the folder, which needs its own sync.
  const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  Check(folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0, "baseline folder sync");
}

void EngineOpen(const std::string& file) {
  ini::IniFile opened(file);
  std::vector<std::string> sections;
  opened.ReadSections(sections);
  Check(!sections.empty(), "no sections");
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tolvek::bench
