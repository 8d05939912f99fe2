// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts on their way into a things file: what cannot be written at all. A text that can is
// written as typed (what it then reads as: ReadsAs of model/ThingCodec).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::sheet {

// The old platform reads at most this many characters of a value; a longer one loses its end.
inline constexpr std::size_t kLongestValue = 2047;

// Why a text cannot be written where it was to go.
enum class TextProblem {
  LineBreak,
  ZeroCharacter,
  TooLong,  // more than kLongestValue bytes
  EmptyIdentifier,
  ClosingBracket,  // "]" in an identifier
  BlankAtAnEnd,    // an identifier begins or ends with a blank
  EmptyKey,
  KeyCharacters,  // a key holds "=" or begins with "[" or ";" or with or ends in a blank
};

// The problem in English, for the command-line tools: "a line break cannot be written".
std::string EnglishText(TextProblem problem);

// Why the text (Windows-1251 bytes) cannot be written as a value: a line break, a zero byte, or
// more than kLongestValue bytes. Nothing when it can.
std::optional<TextProblem> ValueProblem(std::string_view text);

// Why the text cannot be a thing identifier (a section name that reads back as written).
std::optional<TextProblem> IdentifierProblem(std::string_view text);

// Why the text cannot be a key of a thing's section.
std::optional<TextProblem> KeyProblem(std::string_view text);

}  // namespace tolvek::sheet
