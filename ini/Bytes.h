// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of a things file on their way in from the disk and out to it.
#include <cstddef>
#include <memory>
#include <string_view>

namespace tolvek::ini {

// The bytes of a file as read; a document's unchanged lines point into them.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view View() const { return {data.get(), size}; }
};

// Where a document's bytes go when it is written out, in order. A sink may keep views of the
// bytes instead of copies: they stay valid until the writing is done.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace tolvek::ini
