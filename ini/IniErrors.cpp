#include "ini/IniErrors.h"

#include <cstring>

namespace tolvek::ini {

std::string EnglishText(const WriteCause& cause) {
  const std::string reason = cause.error != 0 ? std::strerror(cause.error) : "";
  const auto with = [&reason](const std::string& step) { return reason.empty() ? step : step + ": " + reason; };
  switch (cause.step) {
    case WriteCause::Step::Write: return reason.empty() ? "the file system refused the write" : reason;
    case WriteCause::Step::Locked:
      return cause.holder ? "the file is busy, process " + std::to_string(*cause.holder) + " is writing it"
                          : "the file is busy";
    case WriteCause::Step::Open: return with("it cannot be opened for writing");
    case WriteCause::Step::Read: return with("it cannot be read, so it is not written over");
    case WriteCause::Step::Backup: return with("the backup of its old bytes in the cache folder cannot be made");
  }
  return reason;
}

WriteError::WriteError(const std::string& fileName, const WriteCause& cause)
    : std::runtime_error("Unable to write to " + fileName + ": " + EnglishText(cause)), cause_(cause) {}

}  // namespace tolvek::ini
