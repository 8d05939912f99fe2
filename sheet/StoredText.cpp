// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/StoredText.h"

#include "ini/IniEntryRules.h"
#include "ini/IniErrors.h"
#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

// Decides whether a text may be stored as a value, an identifier or a key, and words the reason
// when it may not. The three checks share this test for line breaks and zero bytes, then add rules
// of their own, and each returns the first problem it meets. The length limit applies to values
// alone.
std::optional<TextProblem> CommonProblem(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return TextProblem::LineBreak;
  if (text.find('\0') != std::string_view::npos) return TextProblem::ZeroCharacter;
  return std::nullopt;
}

}  // namespace

std::string EnglishText(TextProblem problem) {
  switch (problem) {
    case TextProblem::LineBreak: return "a line break cannot be written";
    case TextProblem::ZeroCharacter: return "a zero character cannot be written";
    case TextProblem::TooLong:
      return "longer than " + std::to_string(kLongestValue) + " characters: the old editor would cut it short";
    case TextProblem::EmptyIdentifier: return "an identifier cannot be empty";
    case TextProblem::ClosingBracket: return "an identifier cannot hold \"]\"";
    case TextProblem::BlankAtAnEnd: return "an identifier cannot begin or end with a blank";
    case TextProblem::EmptyKey: return "a key cannot be empty";
    case TextProblem::KeyCharacters:
      return "a key cannot hold \"=\", begin with \"[\" or \";\", or begin or end with a blank";
  }
  return {};
}

std::optional<TextProblem> ValueProblem(std::string_view text) {
  if (auto problem = CommonProblem(text)) return problem;
  // Windows-1251 has one byte per character, so size() counts characters: 2047 pass, 2048 do not.
  if (text.size() > kLongestValue) return TextProblem::TooLong;
  return std::nullopt;
}

std::optional<TextProblem> IdentifierProblem(std::string_view text) {
  // This must come first, because front() and back() below need a text that is not empty.
  if (text.empty()) return TextProblem::EmptyIdentifier;
  if (auto problem = CommonProblem(text)) return problem;
  if (text.find(']') != std::string_view::npos) return TextProblem::ClosingBracket;
  if (ini::IsBlank(text.front()) || ini::IsBlank(text.back())) return TextProblem::BlankAtAnEnd;
  return std::nullopt;
}

std::optional<TextProblem> KeyProblem(std::string_view text) {
  if (text.empty()) return TextProblem::EmptyKey;
  // Tested ahead of the entry rules, so that a line break or zero byte is reported as itself and
  // not as KeyCharacters.
  if (auto problem = CommonProblem(text)) return problem;
  try {
    // The ini writer's own rule decides, so the two cannot drift apart. Section "s" and the empty
    // value are fixed fillers; only the key varies. Exceptions of other types pass through to the
    // caller.
    ini::CheckWritableEntry("s", text, "");
  } catch (const ini::InvalidEntryError&) {
    return TextProblem::KeyCharacters;
  }
  return std::nullopt;
}

}  // namespace tolvek::sheet
