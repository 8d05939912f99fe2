// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TableErrorTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include "sheet/StoredText.h"
#include "ui/ErrorTexts.h"
#include "ui/FileNames.h"

namespace tolvek {
namespace {

// Puts into words why a table could not be imported: refusals of single cells or rows, errors in
// the table's syntax, and a things file that changed in the meantime. A refusal's text is built in
// layers: the problem with a text goes into the reason, the reason follows the place in the table,
// and the placed lines make up the list under a heading. Cell texts are mostly cut short before
// they are quoted, and the free functions at the end open these layers to the rest of the window.
constexpr qsizetype kShownCharacters = 40;
// The most refusals listed one by one; those beyond it are only counted.
constexpr std::size_t kListed = 20;

// The size is passed along, so a zero character inside the text does not end it early.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A cell's text as a refusal quotes it: a long one cut short.
QString Quoted(const std::string& text) {
  QString shown = Utf8(text);
  // Counted after decoding, in QString's UTF-16 units rather than bytes, so Russian text is not
  // cut at half the length. Forty characters are shown whole; forty-one become the first forty and
  // an ellipsis.
  if (shown.size() > kShownCharacters) shown = shown.first(kShownCharacters) + u'…';
  return shown;
}

class TableErrors {
  Q_DECLARE_TR_FUNCTIONS(TableErrors)

 public:
  // These phrases complete a sentence: Reason() puts them after a colon, as in "«…» нельзя
  // записать: в нём есть перевод строки". That is why they start in lower case and speak of the
  // text as "он".
  static QString Problem(sheet::TextProblem problem) {
    switch (problem) {
      case sheet::TextProblem::LineBreak: return tr("в нём есть перевод строки");
      case sheet::TextProblem::ZeroCharacter: return tr("в нём есть нулевой символ");
      case sheet::TextProblem::TooLong:
        // The limit comes from the constant the sheet code defines, so the message changes with
        // it.
        return tr("он длиннее %1 символов, и старый редактор обрезал бы его").arg(sheet::kLongestValue);
      case sheet::TextProblem::EmptyIdentifier: return tr("идентификатор пуст");
      case sheet::TextProblem::ClosingBracket: return tr("в нём есть «]»");
      case sheet::TextProblem::BlankAtAnEnd: return tr("он начинается или кончается пробелом");
      case sheet::TextProblem::EmptyKey: return tr("ключ пуст");
      case sheet::TextProblem::KeyCharacters:
        return tr("в ключе есть «=», или он начинается с «[» или «;», или начинается или кончается пробелом");
    }
    // No default above, so a compiler can point out a new problem that has no words yet.
    return {};
  }

  // The reason alone, without its place. Which fields of the refusal count depends on its kind:
  // number is a row for a repeated row and a catalogue picture for a stock thing.
  static QString Reason(const sheet::Refusal& refusal) {
    using Kind = sheet::Refusal::Kind;
    const QString text = Quoted(refusal.text);
    // Stays empty when the refusal names no problem; only the kinds for a bad identifier and a bad
    // value use it.
    const QString problem = refusal.problem ? Problem(*refusal.problem) : QString();
    switch (refusal.kind) {
      case Kind::Other: return tr("это изменение не принимается");
      case Kind::RepeatedRow: return tr("вещь «%1» уже была в строке %2").arg(text).arg(refusal.number);
      case Kind::UnknownThing:
        // A similar name is suggested only when there is one. Both names go in through a single
        // arg() call, which replaces in one pass, so a "%2" inside the first name stays as it is.
        return refusal.nearest.empty()
                   ? tr("в файле нет вещи «%1»").arg(text)
                   : tr("в файле нет вещи «%1»; может быть, «%2»?").arg(text, Quoted(refusal.nearest));
      case Kind::BadIdentifier: return tr("идентификатор «%1» нельзя записать: %2").arg(text, problem);
      case Kind::NotWholeNumber: return tr("«%1» — не целое число").arg(text);
      case Kind::BadValue: return tr("«%1» нельзя записать: %2").arg(text, problem);
      case Kind::NotANumberWhenStrict: return tr("«%1» не читается как число").arg(text);
      case Kind::PictureUnreadable:
        // The cause is optional; when there is one, it is worded by the same function as other
        // errors, as part of importing a table.
        return refusal.cause
                   ? tr("картинку не удалось прочитать: %1").arg(ErrorText(refusal.cause, Activity::ImportTable))
                   : tr("картинку не удалось прочитать");
      case Kind::PictureForStockThing:
        return tr("картинка дана для вещи с картинкой каталога %1: сначала поставьте ей ImageID 0").arg(refusal.number);
      case Kind::UnknownColumn:
        // The suggested column is shown in full, unlike the user's own text, which Quoted() may
        // have cut.
        return refusal.nearest.empty()
                   ? tr("неизвестный столбец «%1»").arg(text)
                   : tr("неизвестный столбец «%1»; может быть, %2?").arg(text, Utf8(refusal.nearest));
      case Kind::RepeatedColumn: return tr("столбец %1 встречается дважды").arg(text);
      case Kind::NoIdentifierColumn: return tr("в таблице нет столбца Identifier");
      case Kind::UnwritableCharacter:
        return tr("в тексте есть символ «%1», которого нет в кодировке Windows-1251").arg(text);
      case Kind::NotUtf8: return tr("текст не в кодировке UTF-8");
      case Kind::NoIdentifier: return tr("в строке нет идентификатора");
      case Kind::BeyondIntegerRange:
        return tr("«%1» — целое число за пределами 32 бит (от -2147483648 до 2147483647)").arg(text);
      case Kind::Utf8ReadAsCp1251:
        return tr("«%1» похоже на текст UTF-8, прочитанный как Windows-1251: сохраните таблицу в UTF-8").arg(text);
      case Kind::QuestionMarks:
        return tr("«%1» похоже на русские буквы, заменённые знаками «?»: сохраните таблицу в UTF-8").arg(text);
      case Kind::ReplacementCharacter:
        return tr("в «%1» есть символ U+FFFD: программа, через которую прошла таблица, потеряла буквы").arg(text);
      case Kind::UnknownTypeName: return tr("«%1» — не число и не название типа из каталога").arg(text);
    }
    return {};
  }

  static QString Place(sheet::CellPlace place) {
    if (place.line == 0) return {};
    return place.column == 0 ? tr("строка %1").arg(place.line)
                             : tr("строка %1, столбец %2").arg(place.line).arg(place.column);
  }

  static QString Placed(const sheet::Refusal& refusal) {
    QString text = Place(refusal.place);
    if (!refusal.column.empty())
      text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + u'(' + Utf8(refusal.column) + u')';
    if (!text.isEmpty()) text += QStringLiteral(": ");
    return text + Reason(refusal);
  }

  // With 25 refusals the text has 22 lines: the heading, twenty refusals and "… и ещё 5". With
  // exactly twenty the last line is left out.
  static QString Refused(const sheet::RefusedEdits& refused) {
    QStringList lines = {tr("Таблица не импортирована, ничего не записано:")};
    const std::vector<sheet::Refusal>& refusals = refused.Refusals();
    for (std::size_t i = 0; i < refusals.size() && i < kListed; ++i) lines.push_back(Placed(refusals[i]));
    if (refusals.size() > kListed) lines.push_back(tr("… и ещё %1").arg(refusals.size() - kListed));
    return lines.join(u'\n');
  }

  // Chooses the words by the kind of error, then puts the place in front if there is one.
  static QString Syntax(const sheet::TableSyntaxError& error) {
    using enum sheet::TableSyntax;
    QString what;
    switch (error.Problem()) {
      case UnclosedQuotedCell: what = tr("ячейка в кавычках, которая начинается здесь, не закрыта"); break;
      case TextAfterClosingQuote: what = tr("после закрывающей кавычки ячейки есть текст"); break;
      case EmptyTable: what = tr("таблица пуста: нужна хотя бы строка заголовков"); break;
      case WrongCellCount:
        // Count() is the number of cells found in the row, Expected() the number in the heading
        // row.
        what = tr("ячеек %1, а в строке заголовков %2").arg(error.Count()).arg(error.Expected());
        break;
      case TooLarge: what = tr("таблица больше 4 ГБ"); break;
      case NotAnArray: what = tr("таблица должна быть массивом объектов"); break;
      case NotAnObject: what = tr("каждая запись таблицы должна быть объектом"); break;
      case ExpectedCommaOrBracket: what = tr("после объекта ожидалась «,» или «]»"); break;
      case ExpectedCommaOrBrace: what = tr("после поля ожидалась «,» или «}»"); break;
      case ExpectedMemberName: what = tr("ожидалось имя поля в двойных кавычках"); break;
      case ExpectedColon: what = tr("после имени поля ожидалось «:»"); break;
      // The member's name comes from the table and may be long, so it is cut like a cell's text.
      case RepeatedMember: what = tr("поле «%1» встречается дважды").arg(Quoted(error.Name())); break;
      case BadCellValue: what = tr("ячейка должна быть текстом, числом или null"); break;
      case NumberWithoutDigits: what = tr("в числе нет цифр"); break;
      case FractionWithoutDigits: what = tr("после «.» в числе нет цифр"); break;
      case ExponentWithoutDigits: what = tr("в порядке числа нет цифр"); break;
      case BadUnicodeEscape: what = tr("после «\\u» нужны четыре шестнадцатеричные цифры"); break;
      case UnclosedText: what = tr("текст не закрыт кавычкой"); break;
      case ControlCharacter: what = tr("управляющий символ в тексте нужно записать через «\\»"); break;
      case LoneSurrogate: what = tr("половина суррогатной пары не может быть символом"); break;
      case UnknownEscape: what = tr("неизвестная последовательность после «\\»"); break;
      case TextAfterTable: what = tr("после конца таблицы есть текст"); break;
      case Utf16LoneSurrogate: what = tr("в тексте UTF-16 половина суррогатной пары без своей пары"); break;
      case Utf16HalfCharacter: what = tr("текст UTF-16 кончается половиной символа"); break;
    }
    const QString place = Place(error.Place());
    // An error without a line, for which Place() is empty, is shown without the colon. Place and
    // words are filled in by one arg() call, so a percent sign within them is not taken for a
    // placeholder.
    return place.isEmpty() ? what : QStringLiteral("%1: %2").arg(place, what);
  }

  static QString Stale(const sheet::StalePlanError& error) {
    return tr("Файл вещей «%1» изменился, пока готовилась правка; ничего не записано.")
        .arg(FileNameText(error.FileName()));
  }
};

}  // namespace

// For a caller that shows the place itself; PlacedRefusalText() gives the same reason with the
// place in front.
QString RefusalReasonText(const sheet::Refusal& refusal) { return TableErrors::Reason(refusal); }
QString PlacedRefusalText(const sheet::Refusal& refusal) { return TableErrors::Placed(refusal); }
QString RefusedEditsText(const sheet::RefusedEdits& refused) { return TableErrors::Refused(refused); }
QString TableSyntaxText(const sheet::TableSyntaxError& error) { return TableErrors::Syntax(error); }
QString StalePlanText(const sheet::StalePlanError& error) { return TableErrors::Stale(error); }

}  // namespace tolvek
