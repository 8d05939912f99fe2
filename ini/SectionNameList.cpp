#include "ini/SectionNameList.h"

#include <utility>

#include "ini/IniText.h"

namespace tolvek::ini {

SectionNameList::SectionNameList(std::shared_ptr<const FileBytes> bytes, std::shared_ptr<const SectionStarts> starts)
    : bytes_(std::move(bytes)), starts_(std::move(starts)) {}

std::string_view SectionNameList::At(std::size_t i) const {
  return SectionNameOfFirstLine(bytes_->View().substr(static_cast<std::size_t>(starts_->At(i))));
}

}  // namespace tolvek::ini
