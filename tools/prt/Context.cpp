#include "ini/Cp1251.h"
#include "tools/prt/Command.h"

namespace tolvek::prt {

std::string Context::FileText(std::string_view terminalText, std::string_view what) const {
  if (raw) return std::string(terminalText);
  auto converted = ini::Utf8ToCp1251(terminalText);
  if (!converted) {
    throw std::runtime_error("the " + std::string(what) +
                             " holds a character that Windows-1251 lacks (or is not UTF-8)");
  }
  return std::move(*converted);
}

std::string Context::TerminalText(std::string_view fileText) const {
  return raw ? std::string(fileText) : ini::Cp1251ToUtf8(fileText);
}

}  // namespace tolvek::prt
