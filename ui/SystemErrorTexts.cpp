// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SystemErrorTexts.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace tolvek {
namespace {

// Maps an errno value to a short translated phrase, so that the wording follows the program's
// language rather than the C library's. Values without a phrase of their own fall through to a
// general text with the number and, where the C library knows it, the symbolic name.
class SystemErrors {
  Q_DECLARE_TR_FUNCTIONS(SystemErrors)

 public:
  static QString Text(int errorValue) {
    switch (errorValue) {
      case 0: return {};
      // Values that mean the same to the user share a phrase, here and in the pairs below.
      case EACCES:
      case EPERM: return tr("нет прав доступа");
      case ENOENT: return tr("нет такого файла или папки");
      case ENOTDIR: return tr("часть пути — не папка");
      case EISDIR: return tr("это папка");
      case ENOSPC: return tr("на диске нет места");
      case EDQUOT: return tr("исчерпана дисковая квота");
      case EROFS: return tr("файловая система доступна только для чтения");
      case EIO: return tr("ошибка ввода-вывода");
      case ELOOP: return tr("слишком много уровней символических ссылок");
      case ENAMETOOLONG: return tr("слишком длинное имя файла");
      case EMFILE:
      case ENFILE: return tr("открыто слишком много файлов");
      case ENOMEM: return tr("не хватает памяти");
      case EFBIG: return tr("файл слишком велик");
      case EBUSY:
      case ETXTBSY: return tr("файл занят");
      case EEXIST: return tr("файл уже существует");
      case EXDEV: return tr("файлы на разных файловых системах");
      case EINVAL: return tr("недопустимый аргумент");
      // EWOULDBLOCK has the same value on Linux, so a case of its own would not compile.
      case EAGAIN: return tr("ресурс временно недоступен");
      case EINTR: return tr("операция прервана");
      case ESTALE: return tr("файл на сетевом диске больше недоступен");
      case ENXIO:
      case ENODEV: return tr("нет такого устройства");
      // On Linux this covers ENOTSUP too, which has the same value.
      case EOPNOTSUPP: return tr("операция не поддерживается");
      case ETIMEDOUT: return tr("время ожидания истекло");
      default: break;
    }
    // A GNU extension that gives the name itself, not a description, and null for a number it does
    // not know. EPIPE, 32 on Linux, becomes "системная ошибка 32 (EPIPE)"; an unknown number is
    // shown without the brackets.
    const char* name = strerrorname_np(errorValue);
    return name ? tr("системная ошибка %1 (%2)").arg(errorValue).arg(QString::fromLatin1(name))
                : tr("системная ошибка %1").arg(errorValue);
  }
};

}  // namespace

QString SystemErrorText(int errorValue) { return SystemErrors::Text(errorValue); }

}  // namespace tolvek
