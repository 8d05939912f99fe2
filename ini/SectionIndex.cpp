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
  table_.Reserve(8 * lines <= bytes_->size ? lines : 0, static_cast<std::uint32_t>(lines), *this);
  repeats_.assign(lines, false);
  for (std::size_t line = 0; line < lines; ++line) {
    table_.Add(static_cast<std::uint32_t>(line), NameAt(line), *this, &repeats_);
  }
  table_.FinishAdding(*this, &repeats_);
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
