// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copying and comparing the bytes of open files, by offset: the engine's own helper.
#include <sys/types.h>

#include <cstddef>

namespace tolvek::ini {

// Copies size bytes of one open file from fromAt over those of another from toAt, within the
// kernel where it can. Throws FileSystemRefusal when either refuses, or when the source ends first.
void CopyRange(int from, off_t fromAt, int to, off_t toAt, std::size_t size);

// Whether size bytes of two open files, from aAt and bAt, are the same; false when either ends
// first. Throws FileSystemRefusal when a read is refused.
bool SameBytes(int a, off_t aAt, int b, off_t bAt, std::size_t size);

}  // namespace tolvek::ini
