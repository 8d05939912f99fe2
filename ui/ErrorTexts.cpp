// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ErrorTexts.h"

#include <QCoreApplication>
#include <new>

#include "catalogue/CatalogueError.h"
#include "ini/DurableFile.h"
#include "ini/IniErrors.h"
#include "model/ThingStore.h"
#include "picture/GifError.h"
#include "sheet/EditPlan.h"
#include "sheet/Refusal.h"
#include "sheet/TextTable.h"
#include "ui/CatalogueErrorTexts.h"
#include "ui/FileErrorTexts.h"
#include "ui/PictureErrorTexts.h"
#include "ui/TableErrorTexts.h"
#include "ui/WindowErrors.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingsTableEdits.h"

namespace tolvek {
namespace {

// Turns a caught exception, together with the Activity under way, into the Russian text of an
// error box. ErrorText tries the known exception types in turn with dynamic_cast and hands the
// first match to the function that words it, here or in the other text files. A failure with no
// wording of its own is told by the activity instead: Doing supplies the verb phrase and
// Consequence the sentence about the things file. The class holds no state; it groups the static
// functions under one translation context for tr.
class ErrorTexts {
  Q_DECLARE_TR_FUNCTIONS(ErrorTexts)

 public:
  // Both pieces go in through one arg call, so a percent sign in the first is not taken for a
  // place marker. For StoreThing the result is "Не удалось сохранить вещь: не хватило памяти. Файл
  // вещей не изменён."
  static QString OutOfMemory(Activity doing) {
    return tr("Не удалось %1: не хватило памяти. %2").arg(Doing(doing), Consequence(doing));
  }

  // The common fallback: Store, the end of ErrorText and UnforeseenErrorText all come here, so an
  // unknown failure reads the same whichever way it arrived.
  static QString Unforeseen(Activity doing) {
    return tr("Не удалось %1: в программе произошла непредвиденная ошибка. %2").arg(Doing(doing), Consequence(doing));
  }

  // The activity matters just for HooksMissing, which leaves the switch and is worded as an
  // unforeseen failure; the other kinds have sentences that stand alone.
  static QString Store(const ThingStoreError& error, Activity doing) {
    switch (error.GetKind()) {
      case ThingStoreError::Kind::NoFileOpen: return tr("Файл вещей не открыт.");
      case ThingStoreError::Kind::TooManyThings: return tr("В файле больше вещей, чем может вместить список.");
      case ThingStoreError::Kind::HooksMissing: break;
    }
    return Unforeseen(doing);
  }

  // The identifier is held as Windows-1251 bytes and has to be converted before it joins the
  // sentence, or its Cyrillic letters would come out wrong.
  static QString ChangedOnDisk(const ThingChangedOnDiskError& error) {
    return tr("Вещь «%1» изменена на диске другой программой; ничего не записано.")
        .arg(FromWindows1251(error.Identifier()));
  }

  static QString ListIndex(const ListIndexError& error) {
    return tr("Тип вещи не выбран: список типов пуст (индекс %1).").arg(error.Index());
  }

  // Works in two steps: the Qt error code picks a reason, then the direction picks the sentence
  // around it. A write that fails with PermissionsError on a.csv gives "Не удалось записать файл
  // «a.csv»: нет прав доступа." followed by the promise about the earlier file.
  static QString UserFile(const UserFileError& error) {
    QString reason;
    switch (error.Error()) {
      case QFileDevice::OpenError:
        reason = error.GetDirection() == UserFileError::Direction::Write ? tr("его нельзя открыть для записи")
                                                                         : tr("его нельзя открыть");
        break;
      case QFileDevice::WriteError: reason = tr("запись не удалась"); break;
      case QFileDevice::ReadError: reason = tr("чтение не удалось"); break;
      case QFileDevice::ResourceError: reason = tr("не хватило места на диске или другого ресурса системы"); break;
      case QFileDevice::PermissionsError: reason = tr("нет прав доступа"); break;
      // Other codes leave the reason empty, which selects the sentences below that have no colon
      // and no second place marker.
      default: break;
    }
    // Reading returns here, so what follows is for writing and can speak of the file that was
    // there before.
    if (error.GetDirection() == UserFileError::Direction::Read) {
      return reason.isEmpty() ? tr("Не удалось прочитать файл «%1».").arg(error.FileName())
                              : tr("Не удалось прочитать файл «%1»: %2.").arg(error.FileName(), reason);
    }
    // Written whole or not at all: a file that was there stays as it was.
    return reason.isEmpty()
               ? tr("Не удалось записать файл «%1». Файл, который там был, не изменён.").arg(error.FileName())
               : tr("Не удалось записать файл «%1»: %2. Файл, который там был, не изменён.")
                     .arg(error.FileName(), reason);
  }

  // The character is a whole code point, and fromUcs4 turns one above U+FFFF into a surrogate
  // pair. U+1F600 is thus shown as one character, where a single QChar could not hold it.
  static QString WindowsText(const WindowsTextError& error) {
    const char32_t character = error.Character();
    return tr("Символ «%1» нельзя записать в файл вещей: его нет в кодировке Windows-1251.")
        .arg(QString::fromUcs4(&character, 1));
  }

 private:
  // What was being done, as it follows "Не удалось ".
  static QString Doing(Activity doing) {
    // Each phrase is an infinitive without a capital or a full stop, because the callers set it
    // between "Не удалось " and a colon. A new Activity needs a phrase here and a case in
    // Consequence.
    switch (doing) {
      case Activity::StartProgram: return tr("запустить программу");
      case Activity::RunProgram: return tr("продолжить работу");
      case Activity::OpenThingsFile: return tr("открыть файл вещей");
      case Activity::SwitchThing: return tr("перейти к другой вещи");
      case Activity::LoadThing: return tr("показать вещь");
      case Activity::StoreThing: return tr("сохранить вещь");
      case Activity::AddThing: return tr("добавить вещь");
      case Activity::DeleteThing: return tr("удалить вещь");
      case Activity::SaveThings: return tr("сохранить файл вещей");
      case Activity::ChangeType: return tr("сменить тип вещи");
      case Activity::ChoosePicture: return tr("взять картинку");
      case Activity::SavePicture: return tr("сохранить картинку в файл");
      case Activity::RemovePicture: return tr("убрать картинку");
      case Activity::OpenLink: return tr("открыть ссылку");
      case Activity::UndoEdit: return tr("отменить правку");
      case Activity::RedoEdit: return tr("повторить правку");
      case Activity::FindThing: return tr("найти вещь");
      case Activity::ReadCatalogue: return tr("прочитать каталог картинок");
      case Activity::OpenTable: return tr("открыть таблицу вещей");
      case Activity::ShowChanges: return tr("показать изменения");
      case Activity::EditCells: return tr("изменить ячейки таблицы");
      case Activity::DeleteThings: return tr("удалить вещи");
      case Activity::ExportTable: return tr("экспортировать таблицу");
      case Activity::ImportTable: return tr("импортировать таблицу");
    }
    // Reached just for a value with no case above; the general phrase keeps the sentence
    // grammatical.
    return tr("выполнить действие");
  }

  // What the failure means for the things file.
  static QString Consequence(Activity doing) {
    // The grouping is a promise to the user about the file's state. An activity that comes to make
    // more than one write must move to the second group, since an earlier write may have gone
    // through before the failure.
    switch (doing) {
      // Reads alone, writes of other files, or one write group of the things file, which a failure
      // leaves undone.
      case Activity::StartProgram:
      case Activity::LoadThing:
      case Activity::ChangeType:
      case Activity::ChoosePicture:
      case Activity::SavePicture:
      case Activity::RemovePicture:
      case Activity::OpenLink:
      case Activity::FindThing:
      case Activity::ReadCatalogue:
      case Activity::OpenTable:
      case Activity::ShowChanges:
      case Activity::ExportTable:
      case Activity::StoreThing:
      case Activity::EditCells:
      case Activity::DeleteThings:
      case Activity::ImportTable: return tr("Файл вещей не изменён.");
      // Several writes, each whole or not made.
      case Activity::OpenThingsFile:
      case Activity::SwitchThing:
      case Activity::AddThing:
      case Activity::DeleteThing:
      case Activity::SaveThings:
      case Activity::UndoEdit:
      case Activity::RedoEdit: return tr("Каждая запись в файл вещей либо прошла целиком, либо не изменила его.");
      // The one activity whose failure text also announces that the program closes, so it has to
      // mention edits that are lost with it.
      case Activity::RunProgram:
        return tr(
            "Программа закрывается. Каждая запись в файл вещей либо прошла целиком, либо не изменила его; "
            "правки, не записанные в файл, потеряны.");
    }
    return {};
  }
};

}  // namespace

// The first match wins, so a type derived from another in this list must be tested before its
// base, or the base's wording would hide it. The pointer form of dynamic_cast gives null on a
// mismatch instead of throwing. The activity is passed on just where the wording depends on it.
QString ErrorText(const std::exception& error, Activity doing) {
  if (const auto* e = dynamic_cast<const ini::WriteError*>(&error)) return WriteErrorText(*e);
  if (const auto* e = dynamic_cast<const ini::ReadError*>(&error)) return ReadErrorText(*e);
  if (const auto* e = dynamic_cast<const ini::InvalidEntryError*>(&error)) return EntryErrorText(*e);
  if (const auto* e = dynamic_cast<const ini::FileSystemRefusal*>(&error)) return FileSystemRefusalText(*e);
  if (const auto* e = dynamic_cast<const GifError*>(&error)) return GifErrorText(*e);
  if (const auto* e = dynamic_cast<const CatalogueError*>(&error)) return CatalogueErrorText(*e);
  if (const auto* e = dynamic_cast<const ThingStoreError*>(&error)) return ErrorTexts::Store(*e, doing);
  if (const auto* e = dynamic_cast<const ThingChangedOnDiskError*>(&error)) return ErrorTexts::ChangedOnDisk(*e);
  if (const auto* e = dynamic_cast<const sheet::RefusedEdits*>(&error)) return RefusedEditsText(*e);
  if (const auto* e = dynamic_cast<const sheet::TableSyntaxError*>(&error)) return TableSyntaxText(*e);
  if (const auto* e = dynamic_cast<const sheet::StalePlanError*>(&error)) return StalePlanText(*e);
  if (const auto* e = dynamic_cast<const ListIndexError*>(&error)) return ErrorTexts::ListIndex(*e);
  if (const auto* e = dynamic_cast<const WindowsTextError*>(&error)) return ErrorTexts::WindowsText(*e);
  // This type and the next bring their finished text with them, so it is returned as it is.
  if (const auto* e = dynamic_cast<const TableEditRefused*>(&error)) return e->Text();
  if (const auto* e = dynamic_cast<const WindowError*>(&error)) return e->Text();
  if (const auto* e = dynamic_cast<const UserFileError*>(&error)) return ErrorTexts::UserFile(*e);
  // Also catches types derived from bad_alloc, such as std::bad_array_new_length.
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return ErrorTexts::OutOfMemory(doing);
  return ErrorTexts::Unforeseen(doing);
}

// Rethrows the stored exception to get its type back, then leaves the wording to the other
// overload. A null pointer and a thrown object that is no std::exception both end in the
// unforeseen text.
QString ErrorText(const std::exception_ptr& error, Activity doing) {
  try {
    // rethrow_exception must not be given a null pointer, hence the test.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return ErrorText(e, doing);
  } catch (...) {
  }
  return UnforeseenErrorText(doing);
}

QString UnforeseenErrorText(Activity doing) { return ErrorTexts::Unforeseen(doing); }

}  // namespace tolvek
