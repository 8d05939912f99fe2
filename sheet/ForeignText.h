// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A things file that a program taking text for UTF-8 has rewritten (crudini, Qt's QSettings, an
// editor set to UTF-8): its Cyrillic is UTF-8 now, which every reader of Windows-1251 shows
// garbled, or lost for good as U+FFFD where that program could not read a Windows-1251 byte.
#include <string>
#include <string_view>

namespace tolvek::sheet {

enum class ForeignText {
  None,                   // Windows-1251 as it should be (or ASCII alone)
  Utf8,                   // valid UTF-8 as a whole, with text beyond ASCII
  ReplacementCharacters,  // holds U+FFFD in UTF-8, whatever the rest is
};

// Looks at a file's bytes piece by piece, so that a large file is not held twice.
class ForeignTextScan {
 public:
  void Feed(std::string_view bytes);
  ForeignText Result() const;

 private:
  std::string carry_;  // the start of a sequence the last piece cut
  std::string seam_;   // the last two bytes of the last piece
  bool utf8_ = true;
  bool beyondAscii_ = false;
  bool replacement_ = false;
};

ForeignText ForeignTextOf(std::string_view bytes);

// The file read piece by piece; None when it cannot be read (whoever reads it says why).
ForeignText ForeignTextOfFile(const std::string& fileName);

// The warning for a file of that kind, in English; empty for None.
std::string EnglishWarning(ForeignText text);

}  // namespace tolvek::sheet
