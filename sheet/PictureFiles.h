// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Custom pictures as GIF files of a folder, one per thing, named after its identifier.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ini/FileDescriptor.h"
#include "sheet/FileSnapshot.h"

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

// A folder of pictures, opened once: every picture is read relative to it, by a plain name, and
// only as a regular file in it. A symbolic link is refused, never followed (a received folder may
// hold one to a file of the user's that must not end up in a things file), and so is anything
// but a regular file; a FIFO is refused without waiting for a writer.
class PictureFolder {
 public:
  // Throws std::runtime_error "<folder> is not a folder of pictures" when it cannot be opened as
  // a folder.
  explicit PictureFolder(const std::filesystem::path& folder);

  // The bytes of the file of that name; nothing when there is no such file. Throws
  // std::runtime_error naming the file when the name is not a plain file name (empty, ".", "..",
  // or holding "/"), when it is a symbolic link or not a regular file, when it cannot be read,
  // or when it is larger than kLargestPictureFile.
  std::optional<std::string> Read(std::string_view name) const;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::shared_ptr<const ini::FileDescriptor> descriptor_;
};

// Why the bytes are no picture the things file may take: not a GIF (the signature GIF87a or
// GIF89a), or one the picture reader refuses or cannot read whole within its limits (size,
// frames, sides, decoded pixels). Nothing for a picture it takes.
std::optional<std::string> GifProblem(std::string_view bytes);

// The pictures of the folder as an import asks for them (ImportOptions::pictureFor), by
// PictureFileName of each identifier. A picture that is the thing's custom picture in the file
// already is taken as it is (it changes nothing); any other must be a GIF that GifProblem takes,
// else it throws std::runtime_error naming the file and why. One that it takes but that is not
// a valid GIF all the same (picture/GifFlaws.h) is taken, and `warn` told, naming the file.
std::function<std::optional<std::string>(std::string_view identifier)> ImportedPictures(
    const PictureFolder& folder, const FileSnapshot& file, std::function<void(const std::string& warning)> warn = {});

}  // namespace tolvek::sheet
