// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/ThingsTableColumns.h"

#include <QCoreApplication>

#include "model/ThingKeys.h"
#include "sheet/ThingColumns.h"
#include "ui/WindowLayout.h"

namespace tolvek {
namespace {

// Answers from a column's number alone what it is, which sheet column it edits and how it is
// named. KindOfTableColumn sorts the numbers, StatOfTableColumn and SheetColumnOf turn them into
// indexes, and keys, headings, tips and editability are built on these three, so a change to the
// layout constants carries through to them. No state is kept, and the functions may be called in
// any order.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Stat is what remains once the seven other columns are ruled out, so a number outside the table
// comes back as Stat too. Keeping the number in range is up to the caller.
TableColumnKind KindOfTableColumn(int column) {
  if (column == kTableIdentifierColumn) return TableColumnKind::Identifier;
  if (column == kTableNameColumn) return TableColumnKind::Name;
  if (column == kTableTypeColumn) return TableColumnKind::Type;
  if (column == kTableRemainderColumn) return TableColumnKind::Remainder;
  if (column == kTableImageIdColumn) return TableColumnKind::ImageID;
  if (column == kTablePictureColumn) return TableColumnKind::Picture;
  if (column == kTableCheckColumn) return TableColumnKind::Check;
  return TableColumnKind::Stat;
}

std::optional<std::size_t> StatOfTableColumn(int column) {
  // With 28 stats, columns 3 to 30 give 0 to 27; column 31 is the remainder and already lies
  // outside.
  if (column < kTableFirstStatColumn || column >= kTableRemainderColumn) return std::nullopt;
  return static_cast<std::size_t>(column - kTableFirstStatColumn);
}

std::optional<std::size_t> SheetColumnOf(int column) {
  switch (KindOfTableColumn(column)) {
    case TableColumnKind::Name: return sheet::kNameColumn;
    case TableColumnKind::Type: return sheet::kTypeColumn;
    case TableColumnKind::ImageID: return sheet::kImageIdColumn;
    // Column 5, for example, is stat 2 and so lies two past the sheet's first stat column.
    case TableColumnKind::Stat: return sheet::kFirstStatColumn + *StatOfTableColumn(column);
    // Having no sheet column is what makes a column read-only: IsEditableTableColumn, fill and
    // paste all go by it.
    default: return std::nullopt;
  }
}

// Editable columns take their names from the sheet module's own list. The identifier is named
// apart because SheetColumnOf leaves it out. The remainder, picture and check columns fall back to
// their headings, so their keys change with the translation.
QString KeyOfTableColumn(int column) {
  if (const auto sheetColumn = SheetColumnOf(column)) return Utf8(sheet::ThingColumns()[*sheetColumn].name);
  if (column == kTableIdentifierColumn) return QStringLiteral("Identifier");
  return HeadingOf(column);
}

QString HeadingOf(int column) {
  if (const auto stat = StatOfTableColumn(column)) {
    // The anti-stats have no row label of their own: their hint says what they are.
    QString caption = StatCaption(*stat);
    if (caption.isEmpty()) caption = StatHint(*stat);
    // A caption such as "Force:" is made for a label beside a field; a heading drops the colon.
    if (caption.endsWith(u':')) caption.chop(1);
    return caption;
  }
  switch (KindOfTableColumn(column)) {
    case TableColumnKind::Identifier: return QCoreApplication::translate("ThingsTableColumns", "Идентификатор");
    case TableColumnKind::Name: return QCoreApplication::translate("ThingsTableColumns", "Название");
    case TableColumnKind::Type: return QCoreApplication::translate("ThingsTableColumns", "Тип");
    case TableColumnKind::Remainder: return QCoreApplication::translate("ThingsTableColumns", "Осталось");
    case TableColumnKind::ImageID: return Utf8(kImageIdKey);
    case TableColumnKind::Picture: return QCoreApplication::translate("ThingsTableColumns", "Картинка");
    case TableColumnKind::Check: return QCoreApplication::translate("ThingsTableColumns", "Проверка");
    // Stats were answered above, so just a number outside the table gets here and ends with an
    // empty heading.
    case TableColumnKind::Stat: break;
  }
  return QString();
}

// Compares with each column's key in turn. An unknown key comes back unchanged, so a refusal that
// names it still has something to show.
QString HeadingOfKey(const QString& key) {
  for (int column = 0; column < kTableColumnCount; ++column) {
    if (KeyOfTableColumn(column) == key) return HeadingOf(column);
  }
  return key;
}

QString HeadingTipOf(int column) {
  if (const auto stat = StatOfTableColumn(column)) {
    return KeyOfTableColumn(column) + QStringLiteral(": ") + StatHint(*stat);
  }
  switch (KindOfTableColumn(column)) {
    case TableColumnKind::Identifier:
      return QCoreApplication::translate("ThingsTableColumns", "Идентификатор вещи (имя её раздела в файле)");
    case TableColumnKind::Name: return QCoreApplication::translate("ThingsTableColumns", "Name: название вещи");
    case TableColumnKind::Type: return QCoreApplication::translate("ThingsTableColumns", "Type: тип вещи по каталогу");
    case TableColumnKind::Remainder: return QCoreApplication::translate("ThingsTableColumns", "Осталось статов");
    case TableColumnKind::ImageID:
      return QCoreApplication::translate("ThingsTableColumns", "ImageID: картинка из каталога (0 — своя)");
    case TableColumnKind::Picture: return QCoreApplication::translate("ThingsTableColumns", "Картинка вещи");
    case TableColumnKind::Check:
      return QCoreApplication::translate("ThingsTableColumns", "Проверка вещи, как после сохранения");
    case TableColumnKind::Stat: break;
  }
  return QString();
}

bool IsEditableTableColumn(int column) { return SheetColumnOf(column).has_value(); }

}  // namespace tolvek
