// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ForeignText.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "ini/FileDescriptor.h"
#include "sheet/Utf8Text.h"

namespace tolvek::sheet {
namespace {

// Judges whether bytes expected to be Windows-1251 are in fact UTF-8 or hold U+FFFD.
// ForeignTextScan takes them in pieces of any size through Feed and keeps the unfinished ends
// between calls: seam_ for a split U+FFFD, carry_ for a split sequence. Result is to be asked
// after the last piece.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

void ForeignTextScan::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  // A U+FFFD that the cut between two pieces splits is found in the seam.
  const std::string seam = seam_ + std::string(bytes.substr(0, 2));
  if (seam.find(kReplacementCharacter) != std::string::npos ||
      bytes.find(kReplacementCharacter) != std::string_view::npos) {
    replacement_ = true;
  }
  // Keeps the last two bytes of everything fed, not just of this piece, so a U+FFFD that comes one
  // byte at a time is still found.
  seam_ = (seam_ + std::string(bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 2))));
  seam_.erase(0, seam_.size() - std::min<std::size_t>(seam_.size(), 2));

  const std::string joined = carry_ + std::string(bytes);
  const std::string_view text = joined;
  carry_.clear();
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    beyondAscii_ = true;
    const std::size_t length = Utf8SequenceAt(text, at);
    if (length > 0) {
      // A UTF-8 sequence has at most four bytes, so with four or more left the failure is final;
      // with fewer, the bytes wait in carry_.
      at += length;
    } else if (text.size() - at < 4) {
      carry_ = std::string(text.substr(at));  // perhaps a sequence the next piece completes
      return;
    } else {
      utf8_ = false;
      ++at;
    }
  }
}

// U+FFFD is itself valid UTF-8, so it has to be asked about first. Plain ASCII gives None, as it
// reads the same in both encodings.
ForeignText ForeignTextScan::Result() const {
  if (replacement_) return ForeignText::ReplacementCharacters;
  // A sequence cut short by the end of the file is no UTF-8.
  if (utf8_ && beyondAscii_ && carry_.empty()) return ForeignText::Utf8;
  return ForeignText::None;
}

ForeignText ForeignTextOf(std::string_view bytes) {
  ForeignTextScan scan;
  scan.Feed(bytes);
  return scan.Result();
}

ForeignText ForeignTextOfFile(const std::string& fileName) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. A file that cannot be
  // opened gives None, not an error.
  ini::FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) return ForeignText::None;
  ForeignTextScan scan;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    // A signal can interrupt the read before any byte arrives; it is then simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    scan.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  return scan.Result();
}

std::string EnglishWarning(ForeignText text) {
  switch (text) {
    case ForeignText::Utf8:
      return "its text is UTF-8, not Windows-1251: a program that writes UTF-8 (such as crudini or QSettings) has "
             "rewritten it, and its Cyrillic reads garbled";
    case ForeignText::ReplacementCharacters:
      return "it holds U+FFFD, the mark a program that read it as UTF-8 left for each letter it could not read: those "
             "letters are lost";
    case ForeignText::None: break;
  }
  return {};
}

}  // namespace tolvek::sheet
