// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalogue/Manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>

#include "catalogue/CatalogueFailure.h"
#include "picture/GifPicture.h"

namespace tolvek {
namespace {

// Turns a text manifest into catalogue rows held in memory. ReadManifest makes a ManifestReader,
// whose Read loads the file, cuts it into lines and gives each to ReadLine, which chooses ReadType
// or ReadPicture by the first word. Those take their fields in order from one Fields cursor and
// append a row to tables_. The first error ends the reading with a ManifestError, so a caller
// never gets part of a manifest.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Opened without blocking and checked on the open file, so that a pipe or a device named in a
// manifest is refused at once instead of waited on or read without end.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t limit) {
  // O_NOCTTY keeps a terminal named by the path from becoming the controlling terminal of the
  // process, and O_CLOEXEC keeps the descriptor out of programs it might start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(std::string("cannot open it: ") + std::strerror(errno));
  // Closes the descriptor on every way out of the function, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw std::runtime_error(std::string("cannot read it: ") + std::strerror(errno));
  // A folder would also fail the next test; it is told apart first so that the message can say so.
  if (S_ISDIR(st.st_mode)) throw std::runtime_error("it is a folder");
  if (!S_ISREG(st.st_mode)) throw std::runtime_error("it is not a regular file");
  std::string bytes;
  char chunk[64 * 1024];
  // Stops once more than limit bytes have arrived, so an oversized file is not read to its end.
  // With a limit of 100, a 300-byte file read in one go ends the loop and is refused below; a file
  // of exactly 100 bytes goes round again, gets 0 at its end and is accepted.
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal before it got any data is no failure, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::runtime_error(std::string("cannot read it: ") + std::strerror(errno));
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  if (bytes.size() > limit) throw std::runtime_error("it is larger than " + std::to_string(limit) + " bytes");
  return bytes;
}

bool IsUtf8(std::string_view text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The decoder does its work when the result is converted to a QString, so this unused variable
  // is needed: without it hasError would be asked before any byte was decoded.
  const QString ignored = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return !decoder.hasError();
}

// One manifest line taken apart field by field.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  // The next field up to a single space or the end of the line.
  std::string_view Next() {
    // With no space left, find gives npos and the field is all that remains. "type 5 1 Red oak"
    // yields "type", "5" and "1", after which Rest is "Red oak". Two spaces in a row yield an
    // empty field between them.
    const std::size_t space = rest_.find(' ');
    const std::string_view field = rest_.substr(0, space);
    rest_ = space == std::string_view::npos ? std::string_view() : rest_.substr(space + 1);
    return field;
  }
  std::string_view Rest() const { return rest_; }

 private:
  // A view only: the text of the line must outlive this object.
  std::string_view rest_;
};

class ManifestReader {
 public:
  explicit ManifestReader(const std::filesystem::path& manifest) : manifest_(manifest) {}

  CatalogueTables Read() {
    std::string text;
    try {
      text = ReadWholeFile(manifest_, 64 * 1024 * 1024);
    } catch (const std::runtime_error& error) {
      // Thrown directly instead of through Fail, which would name a line although none has been
      // read yet.
      throw ManifestError("The manifest " + manifest_.string() + " cannot be read: " + error.what());
    }
    // rest and every line cut from it point into text, which must stay unchanged until the loop
    // ends.
    std::string_view rest = text;
    // A leading byte order mark would otherwise become part of the first line's keyword or hide
    // its '#'.
    if (rest.starts_with(kUtf8Mark)) rest.remove_prefix(kUtf8Mark.size());
    while (!rest.empty()) {
      ++lineNumber_;
      const std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      // A newline at the very end leaves rest empty, so it does not produce an extra blank line.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (line.ends_with('\r')) line.remove_suffix(1);
      ReadLine(line);
    }
    // Moves the rows out, so a reader serves for one call of Read.
    return std::move(tables_);
  }

 private:
  void ReadLine(std::string_view line) {
    // Only a '#' in the first column makes a comment. A row indented by a space has an empty
    // keyword and is refused below. Skipped lines are not checked for UTF-8.
    if (line.find_first_not_of(' ') == std::string_view::npos || line.starts_with('#')) return;
    if (!IsUtf8(line)) Fail("the line is not UTF-8 text");
    Fields fields(line);
    const std::string_view keyword = fields.Next();
    if (keyword == "type") return ReadType(fields);
    if (keyword == "picture") return ReadPicture(fields);
    Fail("unknown row \"" + std::string(keyword) + "\"; a row is \"type\" or \"picture\"");
  }

  void ReadType(Fields& fields) {
    ThingTypeRow row;
    row.ID = Number(fields.Next(), "type ID");
    const std::string_view forArt = fields.Next();
    if (forArt != "0" && forArt != "1") Fail("ForArt must be 0 or 1, not \"" + std::string(forArt) + "\"");
    row.ForArt = forArt == "1";
    row.RusName = std::string(fields.Rest());
    // insert both records the ID and tells whether it was there already. Only type IDs are held
    // unique; picture rows may repeat an ID.
    if (!typeIds_.insert(row.ID).second) Fail("the type ID " + std::to_string(row.ID) + " is listed twice");
    tables_.thingTypes.push_back(std::move(row));
  }

  void ReadPicture(Fields& fields) {
    ArtImageRow row;
    // Each Next uses up a field, so these statements must stay in the order of the fields in the
    // manifest.
    row.ID = Number(fields.Next(), "picture ID");
    row.ThingType_ID = Number(fields.Next(), "type ID");
    row.TolvekLeft = Number(fields.Next(), "TolvekLeft");
    row.TolvekTop = Number(fields.Next(), "TolvekTop");
    const std::string_view file = fields.Rest();
    if (file.empty()) Fail("the picture has no GIF file");
    // The u8string makes the path take the bytes as UTF-8, which ReadLine has already checked. An
    // absolute file name replaces the manifest's folder instead of being added to it.
    row.Image = Gif(manifest_.parent_path() / std::filesystem::path(std::u8string(file.begin(), file.end())),
                    std::string(file));
    tables_.artImages.push_back(std::move(row));
  }

  std::int32_t Number(std::string_view field, const char* what) const {
    const auto value = Int32FromDecimal(field);
    if (!value) Fail("the " + std::string(what) + " \"" + std::string(field) + "\" is not a 32-bit whole number");
    return *value;
  }

  std::string Gif(const std::filesystem::path& path, const std::string& name) const {
    std::string bytes;
    try {
      bytes = ReadWholeFile(path, GifPicture::kMaxBytes);
    } catch (const std::runtime_error& error) {
      Fail("the picture file " + name + " cannot be read: " + error.what());
    }
    if (bytes.empty()) Fail("the picture file " + name + " is empty, not a GIF");
    try {
      // Loaded only as a test: the object is dropped at once, and the row stores the file's bytes
      // unchanged.
      GifPicture().LoadFromStream(bytes);
    } catch (const GifError& error) {
      Fail("the picture file " + name + " is not a GIF the editor can show: " + error.what());
    }
    return bytes;
  }

  // Being noreturn, it lets callers such as Number use a value straight after the check that
  // guards it.
  [[noreturn]] void Fail(const std::string& cause) const {
    throw ManifestError(manifest_.string() + ":" + std::to_string(lineNumber_) + ": " + cause);
  }

  std::filesystem::path manifest_;
  CatalogueTables tables_;
  std::set<std::int32_t> typeIds_;
  // Raised before each line is handled, so the first line is 1; blank lines and comments count
  // too, which keeps the number in step with a text editor.
  int lineNumber_ = 0;
};

}  // namespace

CatalogueTables ReadManifest(const std::filesystem::path& manifest) { return ManifestReader(manifest).Read(); }

}  // namespace tolvek
