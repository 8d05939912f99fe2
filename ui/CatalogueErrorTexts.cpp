// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CatalogueErrorTexts.h"

#include <QCoreApplication>

#include "ui/FileNames.h"
#include "ui/SystemErrorTexts.h"

namespace tolvek {
namespace {

// Turns a catalogue fault into one sentence in the user's language. Text chooses the sentence and
// names the file, Cause supplies the clause after its colon by the fault's kind, and small helpers
// word sizes, durations and system errors. The two free functions at the end are the way in for
// callers. Nothing is kept between calls: each text is built from the arguments alone.
class CatalogueErrors {
  Q_DECLARE_TR_FUNCTIONS(CatalogueErrors)

 public:
  static QString Text(const CatalogueFault& fault) {
    const QString file = FileNameText(fault.fileName);
    // A failed write has a sentence of its own that gives no cause, so it is settled before Cause
    // is asked.
    if (fault.kind == CatalogueFaultKind::WriteFailed)
      return tr("Не удалось записать каталог картинок «%1».").arg(file);
    const QString cause = Cause(fault);
    // An empty cause selects the sentence without a colon. In the other one, file and cause are
    // filled in by a single arg call, so a "%2" within the file name stays text instead of being
    // taken for the cause's place.
    return cause.isEmpty() ? tr("Не удалось прочитать каталог картинок «%1».").arg(file)
                           : tr("Не удалось прочитать каталог картинок «%1»: %2.").arg(file, cause);
  }

  static QString Missing(const QString& name, const QStringList& folders) {
    // One arg call fills both places here too, so a percent sign in the name cannot catch the
    // folder list.
    return tr("Не удалось прочитать каталог картинок «%1»: его нет ни в одной из папок, где его искали: %2.")
        .arg(name, folders.join(QStringLiteral(", ")));
  }

 private:
  // "файл не открывается (нет прав доступа)".
  static QString WithSystemError(const QString& what, int errorValue) {
    const QString reason = SystemErrorText(errorValue);
    // Without a reason the clause stands alone, so no empty brackets appear.
    return reason.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, reason);
  }

  // The division drops the remainder: 1572864 bytes read as "1 МБ", and anything below 1048576
  // bytes as "0 МБ".
  static QString Megabytes(std::uint64_t bytes) { return tr("%1 МБ").arg(bytes / (1024 * 1024)); }

  // Seconds are used only when they are exact, so that no limit is rounded: 5000 gives "5 с", 1500
  // gives "1500 мс".
  static QString Duration(std::uint64_t milliseconds) {
    return milliseconds % 1000 == 0 ? tr("%1 с").arg(milliseconds / 1000) : tr("%1 мс").arg(milliseconds);
  }

  // Returns a clause that starts in lower case and has no closing period, because Text puts it
  // after a colon and ends the sentence itself. The meaning of fault.limit depends on the kind: a
  // code page, a number of rows, a number of bytes or milliseconds. The switch has no default, so
  // a compiler that checks enum switches can point out a new kind left without words.
  static QString Cause(const CatalogueFault& fault) {
    const QString table = QString::fromStdString(fault.table);
    const QString column = QString::fromStdString(fault.column);
    const QString path = FileNameText(fault.path);
    const QString wanted = tr("каталог должен быть базой Access 97–2003 или SQLite 3");
    switch (fault.kind) {
      case CatalogueFaultKind::Unreadable: return {};
      case CatalogueFaultKind::Missing: return tr("такого файла нет");
      case CatalogueFaultKind::CannotOpen: return WithSystemError(tr("файл не открывается"), fault.systemError);
      case CatalogueFaultKind::CannotRead: return WithSystemError(tr("файл не читается"), fault.systemError);
      case CatalogueFaultKind::Folder: return tr("это папка, а не файл");
      case CatalogueFaultKind::Pipe: return tr("это именованный канал, а не файл");
      case CatalogueFaultKind::Device: return tr("это устройство, а не файл");
      case CatalogueFaultKind::Socket: return tr("это сокет, а не файл");
      case CatalogueFaultKind::NotRegularFile: return tr("это не обычный файл");
      case CatalogueFaultKind::Empty: return tr("файл пуст");
      case CatalogueFaultKind::NotACatalogue: return tr("это не база Access и не база SQLite 3");
      case CatalogueFaultKind::UnknownCodePage:
        return tr("это база Access 97 в кодовой странице %1, текст которой программа не читает; назовите кодовую "
                  "страницу её текста параметром --catalogue-code-page (1251 для русского текста)")
            .arg(fault.limit);
      // The two names fill %1 and %2 in one pass; the number then goes to the lowest place left,
      // %3.
      case CatalogueFaultKind::UndecodableText:
        return tr("в столбце %1 таблицы %2 есть текст не в кодовой странице %3; назовите кодовую страницу его "
                  "текста параметром --catalogue-code-page (1251 для русского текста)")
            .arg(column, table)
            .arg(fault.limit);
      case CatalogueFaultKind::Access2007: return tr("это база Access 2007 или новее, а %1").arg(wanted);
      case CatalogueFaultKind::Damaged: return tr("файл повреждён");
      case CatalogueFaultKind::Locked: return tr("его заняла другая программа");
      // The path here is that of the neighbouring file where the changes wait; the catalogue
      // itself is already named by Text.
      case CatalogueFaultKind::PendingChanges:
        return tr("в файле «%1» рядом с ним ждут изменения, которых в нём ещё нет (его открыла другая программа "
                  "или закончила работу, не закрыв его)")
            .arg(path);
      case CatalogueFaultKind::MissingTable: return tr("в нём нет таблицы %1").arg(table);
      case CatalogueFaultKind::MissingColumn: return tr("в таблице %1 нет столбца %2").arg(table, column);
      case CatalogueFaultKind::UnreadableValue:
        return tr("в столбце %1 таблицы %2 есть значение, которое не читается").arg(column, table);
      case CatalogueFaultKind::NotATable:
        return tr("%1 в нём — не таблица, а представление или виртуальная таблица").arg(table);
      case CatalogueFaultKind::ValueTooLarge: return tr("в нём есть значение больше %1").arg(Megabytes(fault.limit));
      case CatalogueFaultKind::TooManyRows:
        return tr("чтение дало бы больше %1 строк — больше, чем может быть в каталоге").arg(fault.limit);
      case CatalogueFaultKind::TooManyBytes:
        return tr("чтение дало бы больше %1 — больше, чем может быть в каталоге").arg(Megabytes(fault.limit));
      case CatalogueFaultKind::TimedOut: return tr("чтение не закончилось за %1").arg(Duration(fault.limit));
      case CatalogueFaultKind::Cancelled: return tr("чтение отменено");
      case CatalogueFaultKind::ReaderMissing:
        return tr("не установлена программа, которая его читает (искали: %1)").arg(path);
      case CatalogueFaultKind::ReaderFailed:
        return WithSystemError(tr("не удалось запустить программу, которая его читает"), fault.systemError);
      case CatalogueFaultKind::OutOfMemory: return tr("его чтение требует больше памяти, чем нужно каталогу");
      // Listed only to keep the switch complete, since Text returns before it calls Cause for this
      // kind.
      case CatalogueFaultKind::WriteFailed: break;
    }
    // An empty clause makes Text fall back to the sentence without a cause.
    return {};
  }
};

}  // namespace

QString CatalogueErrorText(const CatalogueError& error) { return CatalogueErrors::Text(error.Fault()); }

QString MissingCatalogueText(const QString& catalogueName, const QStringList& foldersLookedIn) {
  return CatalogueErrors::Missing(catalogueName, foldersLookedIn);
}

}  // namespace tolvek
