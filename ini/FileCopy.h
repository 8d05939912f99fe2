#pragma once
// Copying and comparing the bytes of open files, by offset: the engine's own helper.
#include <cstddef>

namespace tolvek::ini {

// Copies [0, size) of one open file over [0, size) of another, within the kernel where it can.
// Throws FileSystemRefusal when either refuses, or when the source ends first.
void CopyWhole(int from, int to, std::size_t size);

// Whether [0, size) of both open files are the same bytes; false when either ends first.
// Throws FileSystemRefusal when a read is refused.
bool SameBytes(int a, int b, std::size_t size);

}  // namespace tolvek::ini
