// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileErrorTexts.h"

#include <QCoreApplication>

#include "ui/FileNames.h"
#include "ui/SystemErrorTexts.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// " (reason)" when the system gave one.
QString InParentheses(int errorValue) {
  // The space before the bracket belongs to the result, so callers put the marker straight after a
  // word and an empty reason leaves no gap.
  const QString reason = SystemErrorText(errorValue);
  return reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
}

// Words the four error types of the things file engine, one static function for each; the free
// functions at the end of the file are the way in from outside. Reasons come from fixed phrases or
// from SystemErrorText, which may give an empty string, so each sentence has to read well without
// one.
class FileErrors {
  Q_DECLARE_TR_FUNCTIONS(FileErrors)

 public:
  static QString Write(const ini::WriteError& error) {
    // Tested first because a busy file is worded without its name or a cause.
    if (error.Busy()) {
      // The holder is optional: its process number is read just when it is set, and otherwise the
      // text speaks of another program.
      return error.Holder() ? tr("Файл вещей занят: в него пишет процесс %1. Ничего не записано").arg(*error.Holder())
                            : tr("Файл вещей занят другой программой. Ничего не записано");
    }
    const QString file = FileNameText(error.FileName());
    // Must stay ahead of the dereference below, as the cause is optional too.
    if (!error.Cause()) return tr("Не удалось записать файл вещей. Файл не изменён.");
    const ini::WriteCause& cause = *error.Cause();
    switch (cause.step) {
      // This sentence has a colon that needs something after it, so a general phrase fills in when
      // the system gives no reason. The Open, Read and Backup sentences are complete without one
      // and use InParentheses.
      case ini::WriteCause::Step::Write: {
        const QString reason = SystemErrorText(cause.error);
        return tr("Не удалось записать файл вещей «%1»: %2. Файл не изменён.")
            .arg(file, reason.isEmpty() ? tr("файловая система отказала в записи") : reason);
      }
      case ini::WriteCause::Step::Open:
        return tr("Не удалось записать файл вещей «%1»: его нельзя открыть для записи%2. Файл не изменён.")
            .arg(file, InParentheses(cause.error));
      case ini::WriteCause::Step::Read:
        return tr("Не удалось записать файл вещей «%1»: его не удаётся прочитать%2, а поверх непрочитанного "
                  "ничего не пишется. Файл не изменён.")
            .arg(file, InParentheses(cause.error));
      case ini::WriteCause::Step::Backup:
        return tr("Не удалось записать файл вещей «%1»: не удалось сохранить копию его прежнего содержимого в "
                  "папке кэша%2. Файл не изменён.")
            .arg(file, InParentheses(cause.error));
      // Has no wording of its own here and falls to the general sentence after the switch.
      case ini::WriteCause::Step::Locked: break;
    }
    return tr("Не удалось записать файл вещей «%1». Файл не изменён.").arg(file);
  }

  // The kind of cause picks the reason. Just System can leave it empty, when the error has no
  // text, and then the short sentence is used; Folder, for instance, ends in ": это папка, а не
  // файл."
  static QString Read(const ini::ReadError& error) {
    const QString file = FileNameText(error.FileName());
    QString reason;
    switch (error.Cause().kind) {
      case ini::ReadCause::Kind::System: reason = SystemErrorText(error.Cause().error); break;
      case ini::ReadCause::Kind::Folder: reason = tr("это папка, а не файл"); break;
      case ini::ReadCause::Kind::Pipe: reason = tr("это именованный канал, а не файл"); break;
      case ini::ReadCause::Kind::Device: reason = tr("это устройство, а не файл"); break;
      case ini::ReadCause::Kind::Socket: reason = tr("это сокет, а не файл"); break;
      case ini::ReadCause::Kind::NotRegularFile: reason = tr("это не обычный файл"); break;
    }
    return reason.isEmpty() ? tr("Не удалось прочитать файл «%1».").arg(file)
                            : tr("Не удалось прочитать файл «%1»: %2.").arg(file, reason);
  }

  // The part of the entry chooses the sentence and its grammar, and the kind of problem chooses
  // the reason put into it. A key named a=b with EqualsSign gives "Ключ «a=b» нельзя записать в
  // файл вещей: в нём есть «=»."
  static QString Entry(const ini::InvalidEntryError& error) {
    using Kind = ini::EntryProblem::Kind;
    const ini::EntryProblem& problem = error.Problem();
    const QString name = FromWindows1251(problem.name);
    switch (problem.part) {
      case ini::EntryProblem::Part::Section: {
        QString reason;
        switch (problem.kind) {
          // Returns at once, since the common sentence below would quote an empty name.
          case Kind::EmptyName: return tr("Вещь с пустым идентификатором нельзя записать в файл вещей.");
          case Kind::LineBreak: reason = tr("в идентификаторе есть перевод строки"); break;
          case Kind::ClosingBracket: reason = tr("в идентификаторе есть «]»"); break;
          case Kind::BlankAtAnEnd: reason = tr("идентификатор начинается или кончается пробелом"); break;
          case Kind::NotItsSectionLine: reason = tr("её текст не начинается с её собственного заголовка"); break;
          case Kind::OtherSectionLine: reason = tr("в её тексте есть заголовок другой вещи"); break;
          // Takes the kinds not worded for a section, such as EqualsSign, so that the reason is
          // not left empty.
          default: reason = tr("так её не прочитать обратно"); break;
        }
        // Name and reason are filled in by one arg call: chained calls would put the reason inside
        // a name that itself contains %2.
        return tr("Вещь «%1» нельзя записать в файл вещей: %2.").arg(name, reason);
      }
      case ini::EntryProblem::Part::Key: {
        QString reason;
        switch (problem.kind) {
          case Kind::EmptyName: return tr("Ключ с пустым именем нельзя записать в файл вещей.");
          case Kind::LineBreak: reason = tr("в нём есть перевод строки"); break;
          case Kind::EqualsSign: reason = tr("в нём есть «=»"); break;
          case Kind::OpeningBracket: reason = tr("он начинается с «[»"); break;
          case Kind::Semicolon: reason = tr("он начинается с «;»"); break;
          case Kind::BlankAtAnEnd: reason = tr("он начинается или кончается пробелом"); break;
          default: reason = tr("так его не прочитать обратно"); break;
        }
        return tr("Ключ «%1» нельзя записать в файл вещей: %2.").arg(name, reason);
      }
      // The kind is not looked at here: the text speaks of a line break whatever it is, and the
      // name quoted is the key's, not the value.
      case ini::EntryProblem::Part::Value:
        return tr("Значение ключа «%1» нельзя записать в файл вещей: в нём есть перевод строки.").arg(name);
      case ini::EntryProblem::Part::TextBeforeSections:
        return tr("Текст перед первой вещью нельзя записать в файл вещей: в нём есть заголовок вещи.");
    }
    return tr("Это нельзя записать в файл вещей.");
  }

  // The sentence names no file; it is built from the system error alone.
  static QString Refusal(const ini::FileSystemRefusal& refusal) {
    const QString reason = SystemErrorText(refusal.Cause().error);
    return reason.isEmpty() ? tr("Файловая система отказала в работе с файлом.")
                            : tr("Файловая система отказала в работе с файлом: %1.").arg(reason);
  }
};

}  // namespace

QString WriteErrorText(const ini::WriteError& error) { return FileErrors::Write(error); }
QString ReadErrorText(const ini::ReadError& error) { return FileErrors::Read(error); }
QString EntryErrorText(const ini::InvalidEntryError& error) { return FileErrors::Entry(error); }
QString FileSystemRefusalText(const ini::FileSystemRefusal& refusal) { return FileErrors::Refusal(refusal); }

}  // namespace tolvek
