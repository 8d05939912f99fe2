// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a large span of an open file quickly: the engine's own helper.
#include <cstddef>

namespace tolvek::ini {

// Reads the bytes [0, size) of the open regular file into data, by offset (the descriptor's own
// offset is left alone), unless the file ends first; returns how many bytes from the start were
// read. A large span is read in parts on a few threads at once: copying from the page cache into
// fresh memory is bound by one core's speed, not by the memory's. Throws FileSystemRefusal.
std::size_t ReadRange(int fd, char* data, std::size_t size);

}  // namespace tolvek::ini
