// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walks of SectionEdits, templates so that the callers' lambdas are inlined.
#include "ini/FoldedNames.h"
#include "ini/IniText.h"
#include "ini/SectionEdits.h"

namespace tolvek::ini {

// Replays a section as it now stands by merging its bytes, the rewritten lines and the inserted
// ones in one pass. The merge relies on rewritten_ being ordered by offset and on inserted lines
// going after the last key line. ForEachLine gives lines without their ends, while Emit gives
// pieces that join into the full text.
template <class F>
void SectionEdits::ForEachLine(F&& f) const {
  auto rewritten = rewritten_.begin();
  bool insertedDone = inserted_.empty();
  const std::size_t insertAt = insertedDone ? 0 : *insertAt_;
  const char* const begin = bytes_.data();
  ini::ForEachLine(bytes_, [&](std::string_view text, LineEnd) {
    const auto at = static_cast<std::size_t>(text.data() - begin);
    if (!insertedDone && at >= insertAt) {
      for (const std::string& line : inserted_) f(std::string_view(line));
      insertedDone = true;
    }
    if (rewritten != rewritten_.end() && rewritten->first == at) {
      f(std::string_view(rewritten->second));
      ++rewritten;
      return;
    }
    f(text);
  });
  // No line starts at or after the insertion point when it is the end of the bytes, so the
  // inserted lines are still due.
  if (!insertedDone) {
    for (const std::string& line : inserted_) f(std::string_view(line));
  }
}

template <class Add>
void SectionEdits::Emit(Add&& add) const {
  std::size_t done = 0;
  for (const auto& [at, text] : rewritten_) {
    add(bytes_.substr(done, at - done));
    add(std::string_view(text));
    // LineLength leaves out the line end, so the next piece begins with the old line's own.
    done = at + LineLength(bytes_.substr(at));
  }
  if (!inserted_.empty()) {
    const std::size_t insertAt = *insertAt_;
    add(bytes_.substr(done, insertAt - done));
    done = insertAt;
    // In "[a]\nx=1" the point is 7, after an unended line, which would otherwise run into the
    // inserted one.
    if (insertAt > 0 && bytes_[insertAt - 1] != '\n' && bytes_[insertAt - 1] != '\r') add("\r\n");
    for (const std::string& line : inserted_) {
      add(std::string_view(line));
      add("\r\n");
    }
  }
  add(bytes_.substr(done));
  if (endAdded && !EndsWithOwnLineEnd()) add("\r\n");
}

}  // namespace tolvek::ini
