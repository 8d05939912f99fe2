// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace tolvek {

// A catalogue file opened for reading without waiting. Anything but a readable regular file
// raises CatalogueError at once, naming the file: a missing file, a folder, a pipe (which would
// block the open until a writer came), a device (which may never end), a loop of links, a file
// without read permission.
class CatalogueFile {
 public:
  explicit CatalogueFile(const std::string& fileName);
  ~CatalogueFile();
  CatalogueFile(const CatalogueFile&) = delete;
  CatalogueFile& operator=(const CatalogueFile&) = delete;

  std::uintmax_t Size() const { return size_; }
  // The file's first bytes, up to count: fewer when the file is shorter.
  std::string ReadStart(std::size_t count) const;

 private:
  std::string fileName_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

}  // namespace tolvek
