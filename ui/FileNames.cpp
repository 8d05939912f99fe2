// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileNames.h"

#include <cstdint>

namespace tolvek {
namespace {

constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t Utf8SequenceAt(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

QString FileNameText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceAt(bytes);
    if (length == 0) {
      text.append(QChar(static_cast<char16_t>(kFirstKeptByte + (static_cast<unsigned char>(bytes.front()) - 0x80))));
      bytes.remove_prefix(1);
      continue;
    }
    text.append(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length)));
    bytes.remove_prefix(length);
  }
  return text;
}

std::string FileNameBytes(const QString& name) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(name.size()));
  qsizetype run = 0;  // the start of the characters not yet written
  const auto flush = [&](qsizetype end) {
    if (end > run) bytes += QStringView(name).mid(run, end - run).toUtf8().toStdString();
  };
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    if (unit < kFirstKeptByte || unit > kLastKeptByte) continue;
    // A kept byte is a lone surrogate: not the second half of a pair.
    if (i > 0 && name[i - 1].isHighSurrogate()) continue;
    flush(i);
    bytes += static_cast<char>(0x80 + (unit - kFirstKeptByte));
    run = i + 1;
  }
  flush(name.size());
  return bytes;
}

}  // namespace tolvek
