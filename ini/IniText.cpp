/*
 * Decides what one line of INI text means and how names and values are trimmed, compared and
 * unquoted; the views returned point into the caller's bytes.
 */
#include "ini/IniText.h"

#include "ini/Cp1251.h"

namespace tolvek::ini {

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  // The step through unsigned char matters where char is signed: bytes from 0x80 up would be
  // negative.
  for (char& c : folded) c = static_cast<char>(Cp1251Lower(static_cast<unsigned char>(c)));
  return folded;
}

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
  }
  return {};
}

LineMeaning MeaningOf(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  LineMeaning meaning;
  if (text.empty() || text.front() == ';') return meaning;
  if (text.front() == '[') {
    // The last "]" closes the name, so "[a]b] x" is section "a]b" and the rest is dropped. Without
    // a "]" the line can still be a key: "[ab=1" gives key "[ab".
    const std::size_t close = text.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      meaning.kind = LineMeaning::Kind::Section;
      meaning.name = TrimBlanks(text.substr(1, close - 1));
      return meaning;
    }
  }
  // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return meaning;
  meaning.kind = LineMeaning::Kind::Key;
  meaning.name = TrimBlanks(text.substr(0, equals));
  meaning.value = TrimBlanks(text.substr(equals + 1));
  return meaning;
}

std::string_view Unquote(std::string_view value) {
  // The size test keeps a lone quote, which would otherwise match itself.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace tolvek::ini
