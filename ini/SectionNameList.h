// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The section names of a file as read, shared with the engine's view of it instead of copied.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ini/Bytes.h"
#include "ini/SectionIndex.h"
#include "ini/SectionTable.h"

namespace tolvek::ini {

// Every section name of a file as it was read, in file order, duplicates included, each read from
// its section line where it stands in the file's bytes: a list of millions of sections costs no
// copy of their names. It keeps those bytes in memory as long as it lives, also once the engine
// has read the file anew, and the engine's index of the first line of each name with them.
class SectionNameList {
 public:
  SectionNameList(std::shared_ptr<const FileBytes> bytes, std::shared_ptr<const SectionStarts> starts,
                  std::shared_ptr<const SectionIndex> index);

  std::size_t Count() const { return starts_->Size(); }
  std::size_t FileSize() const { return bytes_->size; }
  // The name of section line i below Count(), trimmed as the engine reads it.
  std::string_view At(std::size_t i) const { return index_->NameAt(i); }
  // The first line of each name, shared with the engine's view of the file.
  const SectionIndex& Index() const { return *index_; }
  // Whether the list is of that index's lines: of the view that holds it, while that view is as read.
  bool Lists(const SectionIndex& index) const { return index_.get() == &index; }
  // visit(At(i)) for every i in order, the section lines a few on fetched while one is read.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    constexpr std::size_t kFetchAhead = 8;
    const char* const all = bytes_->View().data();
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kFetchAhead < count) __builtin_prefetch(all + starts_->At(i + kFetchAhead));
      visit(At(i));
    }
  }

 private:
  std::shared_ptr<const FileBytes> bytes_;
  std::shared_ptr<const SectionStarts> starts_;
  std::shared_ptr<const SectionIndex> index_;
};

}  // namespace tolvek::ini
