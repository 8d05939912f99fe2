// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The code pages in which an Access 97 (Jet 3) file keeps its text. A Jet 3 file stores text,
// column names and table names one character in one byte (two for the East Asian code pages), in
// the code page that its header names; Jet 4 and later store UCS-2 and need none of this.
#include <iconv.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvek {

// A code page by its Windows number, and the name iconv knows it by.
struct CodePage {
  unsigned number;
  const char* iconvName;
};

// Windows' ANSI code pages (874, 932, 936, 949, 950, 1250 to 1258), which Access 97 writes, and
// the DOS ones that older files may name (437, 850, 852, 866), by number.
std::span<const CodePage> KnownCodePages();
// The known code page of that number; nothing for any other number.
std::optional<CodePage> FindCodePage(unsigned number);
// The known code page that a command line names by its number ("1251"); nothing for other text.
std::optional<CodePage> CodePageNamed(std::string_view text);
// The numbers of the known code pages, for messages: "437, 850, 852, …".
std::string KnownCodePageNumbers();
// The command-line programs' error for a --catalogue-code-page that CodePageNamed does not know.
std::string UnknownCodePageArgument(std::string_view text);

// Text of one code page turned into UTF-8.
class CodePageText {
 public:
  // Usable() is false when the system cannot convert the code page.
  explicit CodePageText(const CodePage& page);
  ~CodePageText();
  CodePageText(const CodePageText&) = delete;
  CodePageText& operator=(const CodePageText&) = delete;

  bool Usable() const { return converter_ != kNoConverter; }
  const CodePage& Page() const { return page_; }
  // The bytes as UTF-8; nothing when they are not text of the code page (a byte that is no
  // character of it, or the first byte of a two-byte character at the end).
  std::optional<std::string> ToUtf8(std::string_view bytes);

 private:
  static inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
  CodePage page_;
  iconv_t converter_;
};

}  // namespace tolvek
