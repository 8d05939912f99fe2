// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/CodePages.h"

#include <algorithm>

#include "catalogue/CatalogueFailure.h"

namespace tolvek {
namespace {

// Looks code pages up in one fixed table and converts their text to UTF-8 through iconv. The
// lookups and the list of numbers in messages all read this table, so a new row reaches them
// together. CodePageText opens a converter by the row's iconv name and reuses it for each ToUtf8
// call.
constexpr CodePage kCodePages[] = {
    {437, "IBM437"},  {850, "IBM850"},  {852, "IBM852"},  {866, "IBM866"},  {874, "CP874"},   {932, "CP932"},
    {936, "CP936"},   {949, "CP949"},   {950, "CP950"},   {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"},
    {1253, "CP1253"}, {1254, "CP1254"}, {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"},
};

}  // namespace

std::span<const CodePage> KnownCodePages() { return kCodePages; }

std::optional<CodePage> FindCodePage(unsigned number) {
  const auto* found =
      std::find_if(std::begin(kCodePages), std::end(kCodePages), [&](const CodePage& p) { return p.number == number; });
  if (found == std::end(kCodePages)) return std::nullopt;
  return *found;
}

std::optional<CodePage> CodePageNamed(std::string_view text) {
  const std::optional<std::int32_t> number = Int32FromDecimal(text);
  // A leading zero is refused although it parses, so "01251" is not taken for 1251. Calling
  // front() is fine here because empty text has already given no number.
  if (!number || *number <= 0 || text.front() == '0') return std::nullopt;
  return FindCodePage(static_cast<unsigned>(*number));
}

std::string KnownCodePageNumbers() {
  std::string list;
  for (const CodePage& page : kCodePages) list += (list.empty() ? "" : ", ") + std::to_string(page.number);
  return list;
}

std::string UnknownCodePageArgument(std::string_view text) {
  return "--catalogue-code-page needs the number of a code page, one of " + KnownCodePageNumbers() + "; not \"" +
         std::string(text) + "\"";
}

CodePageText::CodePageText(const CodePage& page) : page_(page), converter_(iconv_open("UTF-8", page.iconvName)) {}

CodePageText::~CodePageText() {
  // A failed iconv_open leaves the value -1, which is no descriptor and must not be passed to
  // iconv_close.
  if (Usable()) iconv_close(converter_);
}

std::optional<std::string> CodePageText::ToUtf8(std::string_view bytes) {
  if (!Usable()) return std::nullopt;
  // No character of these code pages takes more than three bytes in UTF-8, nor more than one
  // byte of the code page for each of them.
  std::string text(bytes.size() * 3, '\0');
  // iconv's signature wants a non-const pointer, but it only reads the input.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = text.data();
  std::size_t outLeft = text.size();
  // Puts the converter back in its initial state, so that nothing left from an earlier call, such
  // as one that failed midway, affects this text.
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
    return std::nullopt;
  }
  // Some converters (1258's) hold the last character back to see whether a mark follows.
  if (iconv(converter_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
  // Cuts off the unused tail, after the flush because that may still write. The single byte 0xC0
  // of page 1251 gets 3 bytes of room, fills 2 and leaves outLeft at 1, so 2 remain.
  text.resize(text.size() - outLeft);
  return text;
}

}  // namespace tolvek
