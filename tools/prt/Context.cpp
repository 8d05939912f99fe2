// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <ostream>

#include "ini/Cp1251.h"
#include "sheet/ShownText.h"
#include "tools/prt/Command.h"

namespace tolvek::prt {

std::string Context::FileText(std::string_view terminalText, std::string_view what) const {
  if (raw) return std::string(terminalText);
  auto converted = ini::Utf8ToCp1251(terminalText);
  // Text that cannot be converted is refused as a whole, so no altered character gets into the
  // file.
  if (!converted) {
    throw std::runtime_error("the " + std::string(what) +
                             " holds a character that Windows-1251 lacks (or is not UTF-8)");
  }
  return std::move(*converted);
}

std::string Context::TerminalText(std::string_view fileText) const {
  return sheet::Escaped(fileText, raw ? sheet::TextBytes::Utf8 : sheet::TextBytes::Cp1251);
}

std::string Context::TerminalMessage(std::string_view utf8) { return sheet::Escaped(utf8, sheet::TextBytes::Utf8); }

namespace {

// Printable ASCII: shown as it is, whether it is taken as Windows-1251 or as UTF-8.
bool PlainAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

// UTF-8 without a control character: no byte below 0x20, no 0x7F, and no 0xC2, the lead byte of
// the C1 controls (and of a few printable characters, which go the long way).
bool PlainUtf8(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0xC2) return false;
  }
  return true;
}

}  // namespace

void Context::AppendTerminalText(std::string& text, std::string_view fileText) const {
  if (PlainAscii(fileText)) {
    text.append(fileText);
  } else {
    text.append(TerminalText(fileText));
  }
}

void Context::AppendTerminalMessage(std::string& out, std::string_view utf8) {
  if (PlainUtf8(utf8)) {
    out.append(utf8);
  } else {
    out.append(TerminalMessage(utf8));
  }
}

void Context::PrintTerminalText(std::ostream& stream, std::string_view fileText) const {
  // A control character is one byte, or two of UTF-8 under raw: the pieces are cut between
  // characters, never inside one of the file's code page or inside a C1 control.
  constexpr std::size_t kPiece = 64 * 1024;
  for (std::size_t at = 0; at < fileText.size();) {
    std::size_t size = std::min(kPiece, fileText.size() - at);
    if (raw && at + size < fileText.size() && fileText[at + size - 1] == '\xC2') --size;
    const std::string piece = TerminalText(fileText.substr(at, size));
    stream.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    at += size;
  }
}

void Context::PrintValue(std::ostream& stream, std::string_view fileText) const {
  if (raw) {
    stream.write(fileText.data(), static_cast<std::streamsize>(fileText.size()));
    return;
  }
  // Windows-1251 has one byte per character, so the text may be cut anywhere.
  constexpr std::size_t kPiece = 64 * 1024;
  for (std::size_t at = 0; at < fileText.size(); at += kPiece) {
    const std::string piece = ini::Cp1251ToUtf8(fileText.substr(at, std::min(kPiece, fileText.size() - at)));
    stream.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
}

}  // namespace tolvek::prt
