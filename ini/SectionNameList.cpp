// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/SectionNameList.h"

#include <utility>

namespace tolvek::ini {

// Takes a share in three objects that must come from one reading: Count goes by starts, At by the
// index.
SectionNameList::SectionNameList(std::shared_ptr<const FileBytes> bytes, std::shared_ptr<const SectionStarts> starts,
                                 std::shared_ptr<const SectionIndex> index)
    : bytes_(std::move(bytes)), starts_(std::move(starts)), index_(std::move(index)) {}

}  // namespace tolvek::ini
