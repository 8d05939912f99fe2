#pragma once
// Custom pictures as GIF files of a folder, one per thing, named after its identifier.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::sheet {

// The largest picture file read; a larger one is refused rather than read into memory.
inline constexpr std::size_t kLargestPictureFile = 64u << 20;

// A file name for the identifier (Windows-1251) that every file system takes and that no two
// identifiers of one file share: letters of either code page, digits, "-", "_" and inner "."
// stay (Cyrillic in UTF-8); every other byte becomes "%" and two hexadecimal digits, as do a
// leading or trailing "." and the first letter of a name Windows reserves (CON, NUL, COM1 ...);
// a name too long for a file system is cut and given a hash of the whole. Ends in ".gif".
std::string PictureFileName(std::string_view identifier);

// Writes the bytes as the file, through a fresh file renamed over it (a link is replaced, not
// followed). Throws std::runtime_error naming the file when it cannot be written.
void WritePictureFile(const std::filesystem::path& file, std::string_view bytes);

// The bytes of the file; nothing when there is no such file. Throws std::runtime_error naming
// the file when it is there but not a readable regular file, or larger than kLargestPictureFile.
std::optional<std::string> ReadPictureFile(const std::filesystem::path& file);

}  // namespace tolvek::sheet
