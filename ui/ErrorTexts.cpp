#include "ui/ErrorTexts.h"

#include "ini/IniErrors.h"

namespace tolvek {

QString ErrorText(const std::exception& error) {
  if (const auto* write = dynamic_cast<const ini::WriteError*>(&error); write != nullptr) {
    if (write->Busy()) {
      return write->Holder()
                 ? QStringLiteral("Файл вещей занят: в него пишет процесс %1. Ничего не записано").arg(*write->Holder())
                 : QStringLiteral("Файл вещей занят другой программой. Ничего не записано");
    }
  }
  return QString::fromUtf8(error.what());
}

}  // namespace tolvek
