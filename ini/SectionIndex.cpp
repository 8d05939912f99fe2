// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/SectionIndex.h"

#include <utility>

#include "ini/IniText.h"

namespace tolvek::ini {

SectionIndex::SectionIndex(std::shared_ptr<const FileBytes> bytes, std::shared_ptr<const SectionStarts> starts)
    : bytes_(std::move(bytes)), starts_(std::move(starts)) {}

std::string_view SectionIndex::NameAt(std::size_t line) const {
  return SectionNameOfFirstLine(bytes_->View().substr(static_cast<std::size_t>(starts_->At(line))));
}

void SectionIndex::Make() const {
  const std::size_t lines = Count();
  // Room for every name at once where that many names cost less than the file's bytes: a file of
  // one name repeated millions of times would make a large table for nothing.
  if (8 * lines > bytes_->size) {
    table_.Reserve(0, static_cast<std::uint32_t>(lines), *this);
    repeats_.assign(lines, false);
    for (std::size_t line = 0; line < lines; ++line) {
      if (!table_.AddIfNew(static_cast<std::uint32_t>(line), NameAt(line), *this)) repeats_[line] = true;
    }
  } else {
    table_.AddEach(static_cast<std::uint32_t>(lines), *this, repeats_);
  }
  for (std::size_t line = 0; line < lines; ++line) {
    if (repeats_[line]) repeated_.push_back(static_cast<std::uint32_t>(line));
  }
  made_ = true;
}

std::optional<std::size_t> SectionIndex::FirstOf(std::string_view name) const {
  if (!made_) Make();
  return table_.Find(name, *this);
}

bool SectionIndex::Repeats(std::size_t line) const {
  if (!made_) Make();
  return repeats_[line];
}

const std::vector<std::uint32_t>& SectionIndex::Repeated() const {
  if (!made_) Make();
  return repeated_;
}

}  // namespace tolvek::ini
