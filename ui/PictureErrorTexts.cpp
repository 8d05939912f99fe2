// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureErrorTexts.h"

#include <QCoreApplication>

#include "ui/FileNames.h"
#include "ui/SystemErrorTexts.h"

namespace tolvek {
namespace {

// Turns a GIF fault into the sentence shown to the user. GifErrorText hands the fault to one
// switch over its kind, and each case fills in just the limits, counts or file name its sentence
// needs. For files that cannot be opened or read, the system's reason is added when there is one.
class PictureErrors {
  Q_DECLARE_TR_FUNCTIONS(PictureErrors)

 public:
  static QString Text(const GifFault& fault) {
    const QString file = FileNameText(fault.fileName);
    const QString reason = SystemErrorText(fault.systemError);
    switch (fault.kind) {
      case GifFault::Kind::UnknownVersion: return tr("Это не картинка GIF: неизвестная версия GIF.");
      case GifFault::Kind::NoData: return tr("В картинке нет ни одного кадра: записывать нечего.");
      case GifFault::Kind::NoDecoder:
        return tr("Картинки GIF не читаются: у библиотеки Qt не найден модуль чтения GIF.");
      case GifFault::Kind::TooManyFrames: return tr("В картинке больше %1 кадров.").arg(fault.limit);
      // One arg() fills both places of %1: a limit of 1000 gives "1000×1000".
      case GifFault::Kind::TooLarge: return tr("Картинка больше %1×%1 точек.").arg(fault.limit);
      case GifFault::Kind::TooManyPixels:
        return tr("Анимация слишком велика, чтобы её показать: %1 кадров по %2×%3 точек.")
            .arg(fault.frames)
            .arg(fault.width)
            .arg(fault.height);
      // Whole megabytes, the fraction dropped: 10485760 bytes give 10, and 1572864 give 1.
      case GifFault::Kind::TooManyBytes: return tr("Картинка больше %1 МБ.").arg(fault.limit / (1024 * 1024));
      case GifFault::Kind::Damaged:
        // Zero frames means the damage came before the first; with 3 the text says after frame 3.
        return fault.frames == 0 ? tr("Картинка GIF повреждена до первого кадра.")
                                 : tr("Картинка GIF повреждена после кадра %1.").arg(fault.frames);
      case GifFault::Kind::CannotOpen:
        // The two-string arg() replaces both places in one pass, so a "%2" within the file name
        // stays as it is; chained calls would put the reason there.
        return reason.isEmpty() ? tr("Не удалось открыть файл «%1».").arg(file)
                                : tr("Не удалось открыть файл «%1»: %2.").arg(file, reason);
      case GifFault::Kind::CannotRead:
        return reason.isEmpty() ? tr("Не удалось прочитать файл «%1».").arg(file)
                                : tr("Не удалось прочитать файл «%1»: %2.").arg(file, reason);
    }
    // Reached by a kind that has no case above.
    return tr("Картинку GIF не удалось прочитать.");
  }
};

}  // namespace

QString GifErrorText(const GifError& error) { return PictureErrors::Text(error.Fault()); }

}  // namespace tolvek
