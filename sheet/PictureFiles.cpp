// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/PictureFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "ini/Cp1251.h"
#include "ini/DurableFile.h"
#include "ini/FileDescriptor.h"
#include "picture/GifFlaws.h"
#include "picture/GifPicture.h"
#include "sheet/ThingPicture.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {
namespace {

// Gives each thing identifier a .gif file name, writes picture files, and reads them back from a
// folder for an import. The function that ImportedPictures returns joins the reading side: it
// names the file with PictureFileName, reads it with PictureFolder::Read and checks the bytes
// before handing them on. An absent file yields nothing, while one that cannot be read or taken
// throws an error naming it.
constexpr std::size_t kLongestBase = 200;
// Both lengths are in bytes of UTF-8. The cut is shorter than the limit because "~" and a hash are
// still to be added.
constexpr std::size_t kCutBase = 180;

// The bytes from 0xC0 up, with 0xA8 and 0xB8, are the Russian letters of Windows-1251. "%" and "~"
// are not kept, so in a finished name they come only from an escape or a cut.
bool KeptAsItIs(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '_' || byte == '.' || byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  char escape[4];
  std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(byte));
  out += escape;
}

// Windows takes these names for devices in either letter case and whatever extension follows, so
// the caller passes only the part before the first dot.
bool ReservedOnWindows(std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
  std::string lower;
  for (const char c : stem) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const std::string_view name : kPlain) {
    if (lower == name) return true;
  }
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
         lower[3] <= '9';
}

// The error number is a parameter so that a caller can save errno before a cleanup call changes
// it.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, int error) {
  throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(error));
}

}  // namespace

std::string PictureFileName(std::string_view identifier) {
  std::string base;
  for (std::size_t i = 0; i < identifier.size(); ++i) {
    const auto byte = static_cast<unsigned char>(identifier[i]);
    // Dots are escaped only at the ends: ".a.b" becomes "%2Ea.b".
    const bool edgeDot = byte == '.' && (i == 0 || i + 1 == identifier.size());
    if (KeptAsItIs(byte) && !edgeDot) {
      base += ini::Cp1251ToUtf8(identifier.substr(i, 1));
    } else {
      AppendEscaped(base, byte);
    }
  }
  // Escaping the first letter is enough to leave the reserved names: "con.x" becomes "%63on.x".
  if (ReservedOnWindows(std::string_view(base).substr(0, base.find('.')))) {
    const auto first = static_cast<unsigned char>(base.front());
    base.erase(0, 1);
    std::string escaped;
    AppendEscaped(escaped, first);
    base.insert(0, escaped);
  }
  if (base.size() > kLongestBase) {
    std::size_t cut = kCutBase;
    // Not inside a UTF-8 sequence, nor inside "%XX".
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    // A cut one or two characters after a "%" moves back to before it, so no half of an escape is
    // left.
    if (cut >= 1 && base[cut - 1] == '%') cut -= 1;
    if (cut >= 2 && base[cut - 2] == '%') cut -= 2;
    // The hash is taken of the whole identifier, to tell apart long ones that begin alike.
    base = base.substr(0, cut) + "~" + ShortHash(identifier);
  }
  return base + ".gif";
}

void WritePictureFile(const std::filesystem::path& file, std::string_view bytes) {
  // The fresh file lies in the same folder because rename cannot cross file systems; the process
  // ID keeps two processes from writing to the same one.
  const std::filesystem::path fresh =
      file.parent_path() / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()));
  ini::FileDescriptor fd(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.Get() < 0) Fail("Unable to write to", file, errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      const int error = wrote < 0 ? errno : ENOSPC;
      ::unlink(fresh.c_str());
      Fail("Unable to write to", file, error);
    }
    done += static_cast<std::size_t>(wrote);
  }
  // Closing can still report a failed write, so the old file is replaced only after it succeeds.
  if (fd.Close() != 0 || ::rename(fresh.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    Fail("Unable to write to", file, error);
  }
}

PictureFolder::PictureFolder(const std::filesystem::path& folder) : path_(folder) {
  ini::FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) throw std::runtime_error(folder.string() + " is not a folder of pictures");
  // The descriptor is shared by copies of the object, and Read opens names relative to it, so the
  // same folder is read even if its path is renamed meanwhile.
  descriptor_ = std::make_shared<const ini::FileDescriptor>(std::move(fd));
}

std::optional<std::string> PictureFolder::Read(std::string_view name) const {
  // The name as it was asked for, beside the folder: an absolute one does not replace the folder.
  const std::filesystem::path file = (path_ / "").string() + std::string(name);
  // Only a single name may reach openat, so that the file is one of this folder; a NUL would cut
  // the name short at c_str().
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    throw std::runtime_error("Unable to read " + file.string() + ": not a file name of the folder");
  }
  const std::string plain(name);
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the check for a regular
  // file then refuses it.
  ini::FileDescriptor fd(
      ::openat(descriptor_->Get(), plain.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw std::runtime_error("Unable to read " + file.string() + ": a symbolic link, not a file");
    Fail("Unable to read", file, errno);
  }
  struct stat st {};
  // Asked of the open descriptor, so the type and size are those of the very file read below. The
  // size is checked before memory is taken for it.
  if (::fstat(fd.Get(), &st) != 0) Fail("Unable to read", file, errno);
  if (!S_ISREG(st.st_mode)) throw std::runtime_error("Unable to read " + file.string() + ": not a regular file");
  if (static_cast<std::size_t>(st.st_size) > kLargestPictureFile) {
    throw std::runtime_error("Unable to read " + file.string() + ": larger than " +
                             std::to_string(kLargestPictureFile >> 20) + " MB");
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("Unable to read", file, errno);
    // The file has become shorter since its size was asked; what was read is kept and the rest cut
    // off below.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

// The text returned completes a sentence that begins with the file's path and "is"; nothing means
// the picture can be taken.
std::optional<std::string> GifProblem(std::string_view bytes) {
  if (!bytes.starts_with("GIF87a") && !bytes.starts_with("GIF89a")) return "not a GIF picture";
  try {
    GifPicture picture;
    picture.LoadFromStream(bytes);
    if (picture.IsEmpty()) return "a GIF picture without a frame";
    // A large first frame is left by the picture object to whoever shows it; here it is decoded.
    if (!picture.FirstFrameChecked() && !DecodesFirstFrame(bytes)) return "a GIF picture that does not decode";
  } catch (const GifError& error) {
    return "a GIF picture that cannot be taken: " + std::string(error.what());
  }
  return std::nullopt;
}

std::function<std::optional<std::string>(std::string_view identifier)> ImportedPictures(
    const PictureFolder& folder, const FileSnapshot& file, std::function<void(const std::string& warning)> warn) {
  // The folder and warn are copied into the function, but the snapshot is held by reference and
  // must outlive it.
  return [folder, &file, warn](std::string_view identifier) -> std::optional<std::string> {
    const std::string name = PictureFileName(identifier);
    std::optional<std::string> bytes = folder.Read(name);
    if (!bytes) return std::nullopt;
    if (const SnapshotSection* section = file.Find(identifier)) {
      const ThingPicture stored = PictureOf(*section);
      // A custom picture the file already holds byte for byte skips the checks, so it is neither
      // refused nor warned about.
      if (stored.imageId == 0 && stored.bytes == *bytes) return bytes;
    }
    if (const auto problem = GifProblem(*bytes)) {
      throw std::runtime_error((folder.Path() / name).string() + " is " + *problem);
    }
    // A flaw only warns, and the bytes are still returned; without a warn function it passes
    // silently.
    if (const auto flaw = FirstGifFlaw(*bytes); flaw && warn) {
      warn((folder.Path() / name).string() + " is not a valid GIF: " + EnglishText(*flaw));
    }
    return bytes;
  };
}

}  // namespace tolvek::sheet
