// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first section line of each name in a file as it was read, made once and shared.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ini/Bytes.h"
#include "ini/SectionTable.h"

namespace tolvek::ini {

// Finds the first section line of a name (without regard to case) among a file's section lines
// as read, 0 for the first line. The table is made when it is first asked for (see SectionTable:
// two slots a name, four bytes each, and a bit a line) and never changed: the engine's view of
// the file and the lists of names it hands out share one index, so that a file of millions of
// sections is indexed once for both. Names asked for are trimmed already. Not for use from
// several threads at once.
class SectionIndex : private SectionNameSource {
 public:
  SectionIndex(std::shared_ptr<const FileBytes> bytes, std::shared_ptr<const SectionStarts> starts);

  std::size_t Count() const { return starts_->Size(); }
  // The name of section line i below Count(), trimmed as the engine reads it.
  std::string_view NameAt(std::size_t line) const;
  // Whether the table is made.
  bool Made() const { return made_; }
  std::optional<std::size_t> FirstOf(std::string_view name) const;
  // Whether the line repeats the name of a line before it, and so is never the one found; the
  // table is made for it.
  bool Repeats(std::size_t line) const;
  // Every such line, in order.
  const std::vector<std::uint32_t>& Repeated() const;

 private:
  std::string_view NameOf(std::uint32_t line) const override { return NameAt(line); }
  void Make() const;

  std::shared_ptr<const FileBytes> bytes_;
  std::shared_ptr<const SectionStarts> starts_;
  mutable SectionTable table_;
  mutable std::vector<bool> repeats_;
  mutable std::vector<std::uint32_t> repeated_;
  mutable bool made_ = false;
};

}  // namespace tolvek::ini
