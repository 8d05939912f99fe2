// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/ForeignTextWarning.h"

#include <ostream>

#include "sheet/ForeignText.h"

namespace tolvek::prt {

// Classifies the file's text by its name and, unless the result is None, prints one warning to the
// error stream, leaving standard output to the command's own result.
bool WarnOfForeignText(const Context& context, const std::string& fileName) {
  const sheet::ForeignText text = sheet::ForeignTextOfFile(fileName);
  if (text == sheet::ForeignText::None) return false;
  context.err << "tolvek-prt: warning: " << fileName << ": " << sheet::EnglishWarning(text) << '\n';
  return true;
}

}  // namespace tolvek::prt
