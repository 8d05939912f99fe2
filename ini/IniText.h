// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line rules of INI text as the old platform's profile functions read it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "ini/FoldedNames.h"

namespace tolvek::ini {

// Space, tab, CR, vertical tab, form feed and 0x1A; 0xA0 is not a blank.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A'; }

// Inline, as MeaningOf: every walk of lines calls them once a line.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The form in which names are compared: every letter with a case partner in lower case.
std::string FoldCase(std::string_view name);

enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

std::string_view LineEndBytes(LineEnd end);

// What a reader sees in one line (its text without the line end).
struct LineMeaning {
  enum class Kind { Other, Section, Key };
  Kind kind = Kind::Other;
  std::string_view name;   // section name or key, trimmed
  std::string_view value;  // a key's value, trimmed, quotes still on
};

inline LineMeaning MeaningOf(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  LineMeaning meaning;
  if (text.empty() || text.front() == ';') return meaning;
  if (text.front() == '[') {
    const std::size_t close = text.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      meaning.kind = LineMeaning::Kind::Section;
      meaning.name = TrimBlanks(text.substr(1, close - 1));
      return meaning;
    }
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return meaning;
  meaning.kind = LineMeaning::Kind::Key;
  meaning.name = TrimBlanks(text.substr(0, equals));
  meaning.value = TrimBlanks(text.substr(equals + 1));
  return meaning;
}
// The meaning of the line the bytes begin with, up to its line end.
inline LineMeaning MeaningOfFirstLine(std::string_view bytes) { return MeaningOf(bytes.substr(0, LineLength(bytes))); }

// The name of the section line the bytes begin with, as MeaningOfFirstLine gives it: the usual
// line, "[" at its start, the name with no blank at either end and "]" right before the line end,
// is read in one short pass; any other goes by MeaningOf.
inline std::string_view SectionNameOfFirstLine(std::string_view bytes) {
  if (bytes.size() > 2 && bytes[0] == '[' && !IsBlank(bytes[1])) {
    const std::size_t limit = bytes.size() < 256 ? bytes.size() : 256;
    for (std::size_t i = 1; i < limit; ++i) {
      const char c = bytes[i];
      if (c == '\r' || c == '\n') break;
      if (c != ']') continue;
      const bool lineEnds = i + 1 == bytes.size() || bytes[i + 1] == '\r' || bytes[i + 1] == '\n';
      if (lineEnds && i > 1 && !IsBlank(bytes[i - 1])) return bytes.substr(1, i - 1);
      break;
    }
  }
  return MeaningOfFirstLine(bytes).name;
}

// One pair of matching double or single quotes taken off a trimmed value.
std::string_view Unquote(std::string_view value);

// Calls f(text, end) for every line of the bytes. A line ends at CR LF, at LF or at CR, so a run
// of line ends gives empty lines and every byte belongs to exactly one line or line end.
template <class F>
void ForEachLine(std::string_view bytes, F&& f) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const char* nextLf = nullptr;
  const char* nextCr = nullptr;
  bool lfExhausted = false;
  bool crExhausted = false;
  while (p < end) {
    const auto remaining = static_cast<std::size_t>(end - p);
    if (!lfExhausted && (nextLf == nullptr || nextLf < p)) {
      nextLf = static_cast<const char*>(std::memchr(p, '\n', remaining));
      lfExhausted = nextLf == nullptr;
    }
    if (!crExhausted && (nextCr == nullptr || nextCr < p)) {
      nextCr = static_cast<const char*>(std::memchr(p, '\r', remaining));
      crExhausted = nextCr == nullptr;
    }
    const char* stop = end;
    if (!lfExhausted) stop = nextLf;
    if (!crExhausted && nextCr < stop) stop = nextCr;
    LineEnd lineEnd = LineEnd::None;
    const char* next = end;
    if (stop != end) {
      if (*stop == '\r' && stop + 1 < end && stop[1] == '\n') {
        lineEnd = LineEnd::CrLf;
        next = stop + 2;
      } else {
        lineEnd = *stop == '\r' ? LineEnd::Cr : LineEnd::Lf;
        next = stop + 1;
      }
    }
    f(std::string_view(p, static_cast<std::size_t>(stop - p)), lineEnd);
    p = next;
  }
}

// Calls f(text) for each line of the bytes, without its line end, until f returns false. A line
// ends at CR LF, at LF or at CR, as in ForEachLine.
template <class F>
void ForEachLineUntil(std::string_view bytes, F&& f) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const std::size_t length = LineLength(std::string_view(p, static_cast<std::size_t>(end - p)));
    const char* const stop = p + length;
    if (!f(std::string_view(p, length)) || stop == end) return;
    p = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
  }
}

// Calls f(name, value) for every key line of a section's bytes (its section line first, which is
// passed over) in file order, repeated names included, until f returns false: the name trimmed,
// the value trimmed with its quotes still on, as MeaningOf gives them.
template <class F>
void ForEachKeyLineUntil(std::string_view sectionBytes, F&& f) {
  bool sectionLine = true;
  ForEachLineUntil(sectionBytes, [&](std::string_view text) {
    if (std::exchange(sectionLine, false)) return true;
    const LineMeaning meaning = MeaningOf(text);
    return meaning.kind != LineMeaning::Kind::Key || f(meaning.name, meaning.value);
  });
}

// Calls f(lineStart, name) for every section line of the bytes whose first "[" lies in [from, to),
// in order: lineStart is the offset of the line's first byte. Only the rare "[" is searched for,
// so the scan runs at memory speed. Whether a "[" begins a section line depends on its own line
// alone, so the bytes may be scanned in parts that split lines anywhere.
template <class F>
void ForEachSectionLineIn(std::string_view bytes, std::size_t from, std::size_t to, F&& f) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* const stop = begin + to;
  const char* p = begin + from;
  while (p < stop) {
    // In a file of tiny sections the next "[" is a few bytes on: looked for there before memchr,
    // whose call costs more than that.
    const char* open = nullptr;
    for (const char* near = p; near < stop && near < p + 8; ++near) {
      if (*near == '[') {
        open = near;
        break;
      }
    }
    if (open == nullptr && p + 8 < stop) {
      open = static_cast<const char*>(std::memchr(p + 8, '[', static_cast<std::size_t>(stop - p - 8)));
    }
    if (open == nullptr) return;
    const char* lineStart = open;
    while (lineStart > begin && IsBlank(lineStart[-1]) && lineStart[-1] != '\r') --lineStart;
    const bool atLineStart = lineStart == begin || lineStart[-1] == '\n' || lineStart[-1] == '\r';
    const char* lineEnd = open + 1;
    while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r') ++lineEnd;
    const auto length = static_cast<std::size_t>(lineEnd - open);
    if (atLineStart && lineStart == open && length >= 2 && lineEnd[-1] == ']' &&
        (length == 2 || (!IsBlank(open[1]) && !IsBlank(lineEnd[-2])))) {
      // The usual line: "[name]" with nothing around it, the name needing no trimming.
      f(static_cast<std::size_t>(open - begin), std::string_view(open + 1, length - 2));
    } else if (atLineStart) {
      const auto meaning = MeaningOf(std::string_view(lineStart, static_cast<std::size_t>(lineEnd - lineStart)));
      if (meaning.kind == LineMeaning::Kind::Section) f(static_cast<std::size_t>(lineStart - begin), meaning.name);
    }
    p = lineEnd;
  }
}

// The same for every section line of the bytes.
template <class F>
void ForEachSectionLine(std::string_view bytes, F&& f) {
  ForEachSectionLineIn(bytes, 0, bytes.size(), std::forward<F>(f));
}

}  // namespace tolvek::ini
