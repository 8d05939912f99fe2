#include "sheet/StoredText.h"

#include "ini/IniEntryRules.h"
#include "ini/IniErrors.h"
#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

std::optional<std::string> CommonProblem(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return "a line break cannot be written";
  if (text.find('\0') != std::string_view::npos) return "a zero character cannot be written";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ValueProblem(std::string_view text) {
  if (auto problem = CommonProblem(text)) return problem;
  if (text.size() > kLongestValue) {
    return "longer than " + std::to_string(kLongestValue) + " characters: the old editor would cut it short";
  }
  return std::nullopt;
}

std::optional<std::string> IdentifierProblem(std::string_view text) {
  if (text.empty()) return "an identifier cannot be empty";
  if (auto problem = CommonProblem(text)) return problem;
  if (text.find(']') != std::string_view::npos) return "an identifier cannot hold \"]\"";
  if (ini::IsBlank(text.front()) || ini::IsBlank(text.back())) return "an identifier cannot begin or end with a blank";
  return std::nullopt;
}

std::optional<std::string> KeyProblem(std::string_view text) {
  if (text.empty()) return "a key cannot be empty";
  if (auto problem = CommonProblem(text)) return problem;
  try {
    ini::CheckWritableEntry("s", text, "");
  } catch (const ini::InvalidEntryError&) {
    return "a key cannot hold \"=\", begin with \"[\" or \";\", or begin or end with a blank";
  }
  return std::nullopt;
}

}  // namespace tolvek::sheet
