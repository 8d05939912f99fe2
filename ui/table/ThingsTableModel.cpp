// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/ThingsTableModel.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <algorithm>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "ini/Cp1251.h"
#include "ini/InParts.h"
#include "ini/IntegerText.h"
#include "model/ThingCodec.h"
#include "rules/Budget.h"
#include "rules/StatFindings.h"
#include "sheet/CodePage.h"
#include "sheet/InParts.h"
#include "sheet/ThingColumns.h"
#include "ui/RuleMessageTexts.h"
#include "ui/ThingTexts.h"
#include "ui/WindowLayout.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingThumbnails.h"
#include "ui/table/ThingsTableColumns.h"

namespace tolvek {
namespace {

// Serves the sections of one or two file snapshots as table rows, the stored ones first and then
// those of an optional unstored snapshot. ShowFile only gathers pointers to sections; a row's
// TableThing and folded names are made by const methods when first asked for, or in bulk on
// several threads ahead of a filter or a sort. CellText, data, Compare and OrderRows read these
// caches, while TypeOf and some sort keys read the raw section of a row not yet made. The pointers
// are good only while snapshot_ and unstored_ hold their files. Edits go out through writer_ and
// come back as a new ShowFile.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Compares instead of subtracting, as a difference of two 64-bit values could overflow.
int Order(std::int64_t left, std::int64_t right) { return left < right ? -1 : left > right ? 1 : 0; }

// Each Windows-1251 byte as the one UTF-16 unit that FromWindows1251 and then toCaseFolded make of
// it; 0 where they make none or more than one.
const std::array<char16_t, 256>& FoldedUnits() {
  // A function-local static is initialised once even when several threads arrive together, as they
  // can from FoldEveryName.
  static const std::array<char16_t, 256> units = [] {
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
      const char c = static_cast<char>(byte);
      const QString folded = FromWindows1251(std::string_view(&c, 1)).toCaseFolded();
      table[byte] = folded.size() == 1 ? folded.front().unicode() : u'\0';
    }
    return table;
  }();
  return units;
}

// The identifier and the shown name, each case-folded, joined by a line break (which no typed
// text holds): what the filter looks in. One unit a byte, from a table.
QString FoldedNames(std::string_view identifier, std::string_view name) {
  const std::array<char16_t, 256>& units = FoldedUnits();
  // The length is exact as long as each byte gives one unit: identifier, one line break, name.
  QString folded(static_cast<qsizetype>(identifier.size() + 1 + name.size()), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(folded.data());
  const auto put = [&](std::string_view bytes) {
    for (const char c : bytes) {
      const char16_t unit = units[static_cast<unsigned char>(c)];
      // A byte without a single folded unit stops the table path; the half-filled string is then
      // dropped and both texts are converted whole.
      if (unit == u'\0') return false;
      *out++ = unit;
    }
    return true;
  };
  // The comma expression writes the line break only after the identifier went through, and then
  // goes on to the name in the same buffer.
  const bool byTable = put(identifier) && (*out++ = u'\n', put(name));
  if (byTable) return folded;
  return FromWindows1251(identifier).toCaseFolded() + QChar(u'\n') + FromWindows1251(name).toCaseFolded();
}

// Sorts on up to four threads: each part on a thread of its own, then the parts merged in pairs.
template <class T, class Less>
void SortInParts(std::vector<T>& items, const Less& less) {
  constexpr std::size_t kSmallestPart = 4096;
  const std::size_t count = items.size();
  ini::InParts(count, kSmallestPart, [&](std::size_t, std::size_t begin, std::size_t end) {
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(begin), items.begin() + static_cast<std::ptrdiff_t>(end),
              less);
  });
  const std::size_t parts = ini::PartCount(count, kSmallestPart);
  std::vector<std::size_t> bounds;  // where each sorted run begins, and the end
  // These bounds have to fall where ini::InParts split the items, or the merges below would be
  // given runs that are not sorted. For 10000 items in 3 parts they are 0, 3333, 6666, 10000.
  for (std::size_t part = 0; part <= parts; ++part) bounds.push_back(part * count / parts);
  const auto at = [&](std::size_t bound) { return items.begin() + static_cast<std::ptrdiff_t>(bound); };
  // Two bounds mean a single run, which is the finished order.
  while (bounds.size() > 2) {
    std::vector<std::size_t> merged;
    {
      // The inner block ends the threads' lifetime: each jthread joins in its destructor, so the
      // merges are done before bounds, which they read by reference, is replaced.
      std::vector<std::jthread> merges;
      // A run without a partner is left alone until a later round.
      for (std::size_t run = 0; run + 2 < bounds.size(); run += 2) {
        const auto merge = [&, run] {
          std::inplace_merge(at(bounds[run]), at(bounds[run + 1]), at(bounds[run + 2]), less);
        };
        if (run == 0) {
          merge();
        } else {
          merges.emplace_back(merge);
        }
      }
    }
    // Every second bound survives and the end is added once: {0, 3333, 6666, 10000} becomes {0,
    // 6666, 10000}, then {0, 10000}.
    for (std::size_t run = 0; run < bounds.size() - 1; run += 2) merged.push_back(bounds[run]);
    merged.push_back(count);
    bounds = std::move(merged);
  }
}

}  // namespace

ThingsTableModel::ThingsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

ThingsTableModel::~ThingsTableModel() = default;

TableThing ThingsTableModel::MakeThing(const sheet::SnapshotSection& section) const {
  TableThing thing;
  thing.row = sheet::RowOf(section);
  const auto& cells = thing.row.cells;
  std::array<std::optional<std::int32_t>, kStatCount> values;
  for (std::size_t stat = 0; stat < kStatCount; ++stat) {
    const auto& text = cells[sheet::kFirstStatColumn + stat];
    // A stat that is missing and one whose text is no integer both become nullopt for the findings
    // and 0 in statValues; only the second also sets its bit in unreadableStats.
    values[stat] = text ? IntegerOf(*text) : std::nullopt;
    thing.statValues[stat] = values[stat].value_or(0);
    // One bit per stat: the shift is defined only while kStatCount does not exceed the width of
    // unsigned int.
    if (text && !values[stat]) thing.unreadableStats |= 1U << stat;
  }
  thing.findings = FindingsOfStatValues(values);
  const auto integer = [&](std::size_t column) { return cells[column] ? ini::IntegerFromText(*cells[column], 0) : 0; };
  thing.type = integer(sheet::kTypeColumn);
  thing.imageId = integer(sheet::kImageIdColumn);
  return thing;
}

const QString& ThingsTableModel::FoldedNamesOf(int row) const {
  QString& folded = foldedNames_.at(static_cast<std::size_t>(row));
  // Null marks names not folded yet. A finished value contains at least the line break, so it
  // cannot be mistaken for one, even when both texts are empty.
  if (folded.isNull()) {
    folded = FoldedNames(sections_[static_cast<std::size_t>(row)]->name,
                         ShownName(StoredValue(row, sheet::kNameColumn)).text);
  }
  return folded;
}

std::optional<std::string_view> ThingsTableModel::StoredValue(int row, std::size_t sheetColumn) const {
  // Both paths have to give the same text, or a value would change once its row is made; hence the
  // raw value is unquoted below. The returned view must be used before the next ShowFile or Clear,
  // which drop what it points into.
  if (const TableThing* thing = things_[static_cast<std::size_t>(row)].get()) return thing->row.cells[sheetColumn];
  const auto raw =
      sheet::RawValueOf(*sections_[static_cast<std::size_t>(row)], sheet::ThingColumns()[sheetColumn].name);
  return raw ? std::optional(ini::Unquote(*raw)) : std::nullopt;
}

std::int32_t ThingsTableModel::TypeOf(int row) const {
  // Does not make the row, so filtering a large file by type reads one value a row. A missing Type
  // counts as 0.
  if (const TableThing* thing = things_.at(static_cast<std::size_t>(row)).get()) return thing->type;
  const auto text = StoredValue(row, sheet::kTypeColumn);
  return text ? ini::IntegerFromText(*text, 0) : 0;
}

void ThingsTableModel::FoldEveryName() const {
  // Each part fills its own range of elements and the vector does not change size, so no lock is
  // needed. The folding also reads things_, so rows must not be made at the same time.
  sheet::InParts(foldedNames_.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t row = begin; row < end; ++row) (void)FoldedNamesOf(static_cast<int>(row));
  });
}

const TableThing& ThingsTableModel::ThingAt(int row) const {
  // Rows are held by pointer, so a returned reference stays good while other rows are made; it
  // ends with the next ShowFile or Clear.
  std::unique_ptr<TableThing>& thing = things_.at(static_cast<std::size_t>(row));
  if (thing == nullptr) MakeRow(static_cast<std::size_t>(row));
  return *thing;
}

void ThingsTableModel::MakeRow(std::size_t row) const {
  auto thing = std::make_unique<TableThing>(MakeThing(*sections_[row]));
  // The unstored sections follow the stored ones: with 100 stored rows, row 99 is stored and row
  // 100 is not.
  thing->unstored = row >= storedRows_;
  things_[row] = std::move(thing);
}

void ThingsTableModel::MakeEveryRow() const {
  sheet::InParts(things_.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t row = begin; row < end; ++row) {
      // Rows already made are kept, so references to them stay valid.
      if (things_[row] == nullptr) MakeRow(row);
    }
  });
}

void ThingsTableModel::ShowFile(std::shared_ptr<const sheet::FileSnapshot> snapshot,
                                std::shared_ptr<const sheet::FileSnapshot> unstored) {
  // Comes before take lets go of the old snapshots, whose sections were handed to the thumbnails
  // in data().
  if (thumbnails_ != nullptr) thumbnails_->ForgetSections();
  std::vector<const sheet::SnapshotSection*> sections;
  sections.reserve(snapshot->Sections().size() + (unstored != nullptr ? unstored->Sections().size() : 0));
  // The pointers lead into the snapshot's own sections, which is why take stores the snapshots
  // together with them. snapshot must not be null; unstored may be.
  for (const sheet::SnapshotSection& section : snapshot->Sections()) sections.push_back(&section);
  const std::size_t storedRows = sections.size();
  if (unstored != nullptr) {
    for (const sheet::SnapshotSection& section : unstored->Sections()) sections.push_back(&section);
  }
  // When the same names stand in the same order, the rows keep their identity and a change of
  // values is enough, so selections and the current cell survive. The comparison has to precede
  // take, while the old sections still exist. The first file shown is a reset.
  bool sameRows = snapshot_ != nullptr && sections.size() == sections_.size();
  for (std::size_t i = 0; sameRows && i < sections.size(); ++i) sameRows = sections[i]->name == sections_[i]->name;
  const auto take = [&] {
    snapshot_ = std::move(snapshot);
    unstored_ = std::move(unstored);
    sections_ = std::move(sections);
    storedRows_ = storedRows;
    // Each row is worked out when it is first asked for: a new version of a large file costs
    // the rows shown, until a filter or a sort asks for every row.
    things_.clear();
    things_.resize(sections_.size());
    foldedNames_.clear();
    foldedNames_.resize(sections_.size());
    // RowOfThing looks in snapshot_ and unstored_, so it has to run after both are replaced.
    markedRow_ = RowOfThing(marked_);
  };
  if (sameRows) {
    take();
    // No roles are named, so a filter or sort on top takes this as a change of values and works
    // its rows out again.
    if (!sections_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kTableColumnCount - 1));
    return;
  }
  beginResetModel();
  take();
  endResetModel();
}

void ThingsTableModel::Clear() {
  beginResetModel();
  things_.clear();
  foldedNames_.clear();
  sections_.clear();
  storedRows_ = 0;
  snapshot_.reset();
  unstored_.reset();
  // Only the row is forgotten; marked_ keeps the identifier, so the next ShowFile finds the thing
  // again if it is there.
  markedRow_ = -1;
  endResetModel();
}

void ThingsTableModel::SetColours(const TableColours& colours) {
  colours_ = colours;
  if (!things_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kTableColumnCount - 1));
  // The headings have colours of their own, so they are announced even when the table has no rows.
  emit headerDataChanged(Qt::Horizontal, 0, kTableColumnCount - 1);
}

void ThingsTableModel::SetThumbnails(ThingThumbnails* thumbnails) {
  // Without this, frames from the previous thumbnails would still reach the table.
  disconnect(thumbnailsReady_);
  thumbnails_ = thumbnails;
  if (thumbnails_ == nullptr) return;
  thumbnailsReady_ = connect(thumbnails_, &ThingThumbnails::firstFrameReady, this, [this](int row) {
    // The table may have become shorter since the frame was asked for. Naming the decoration role
    // alone keeps ThingsTableFilter from filtering and sorting afresh for each picture.
    if (row < rowCount())
      emit dataChanged(index(row, kTablePictureColumn), index(row, kTablePictureColumn), {Qt::DecorationRole});
  });
}

void ThingsTableModel::SetTypeNames(QHash<std::int32_t, QString> names) {
  typeNames_ = std::move(names);
  if (!sections_.empty()) emit dataChanged(index(0, kTableTypeColumn), index(rowCount() - 1, kTableTypeColumn));
}

void ThingsTableModel::SetBudgetText(std::string budgetText) {
  // An unchanged text is dropped here, which spares a new sort when the rows are ordered by the
  // remainder.
  if (budgetText == budgetText_) return;
  budgetText_ = std::move(budgetText);
  if (!sections_.empty())
    emit dataChanged(index(0, kTableRemainderColumn), index(rowCount() - 1, kTableRemainderColumn));
}

void ThingsTableModel::SetMarkedThing(std::string identifier) {
  const int before = markedRow_;
  marked_ = std::move(identifier);
  markedRow_ = RowOfThing(marked_);
  const int after = markedRow_;
  // Both rows need repainting, the one losing the mark and the one gaining it; either is -1 when
  // its thing is not in the table.
  for (const int row : {before, after}) {
    if (row >= 0) emit dataChanged(index(row, 0), index(row, kTableColumnCount - 1));
  }
}

std::string ThingsTableModel::IdentifierAt(int row) const {
  // Returns a copy, because setData passes it to a writer that refreshes the model, and a view
  // into the section might not outlive that.
  return std::string(sections_.at(static_cast<std::size_t>(row))->name);
}

int ThingsTableModel::RowOfThing(std::string_view identifier) const {
  if (snapshot_ == nullptr || identifier.empty()) return -1;
  if (const sheet::SnapshotSection* section = snapshot_->Find(identifier)) {
    // The distance from the first section is the row, as ShowFile takes sections in this order. A
    // name present in both snapshots resolves to the stored one.
    return static_cast<int>(section - snapshot_->Sections().data());
  }
  if (unstored_ == nullptr) return -1;
  const sheet::SnapshotSection* section = unstored_->Find(identifier);
  if (section == nullptr) return -1;
  // Unstored rows come after the stored ones: with 100 stored sections, the second unstored one is
  // row 101.
  return static_cast<int>(snapshot_->Sections().size() +
                          static_cast<std::size_t>(section - unstored_->Sections().data()));
}

void ThingsTableModel::SetFirstType(std::optional<std::int32_t> typeId) {
  if (typeId == firstType_) return;
  firstType_ = typeId;
  if (!sections_.empty()) emit dataChanged(index(0, kTableTypeColumn), index(rowCount() - 1, kTableTypeColumn));
}

std::int64_t ThingsTableModel::CostOf(int row) const {
  const TableThing& thing = ThingAt(row);
  std::int64_t cost = 0;
  for (std::size_t stat = 0; stat < kStatCount; ++stat) {
    // Widened before multiplying, so neither the product nor the sum is confined to 32 bits.
    // Missing and unreadable stats add 0.
    cost += static_cast<std::int64_t>(CostWeight(kStats[stat].group)) * thing.statValues[stat];
  }
  return cost;
}

std::int64_t ThingsTableModel::BudgetOf(int) const {
  // The same for each row, whatever the argument. A text of "250" gives 25000, so a thing costing
  // 26000 has a remainder of -1000 and is drawn in the overspent colour.
  return 100 * static_cast<std::int64_t>(ini::IntegerFromText(budgetText_, 0));
}

std::int64_t ThingsTableModel::RemainderOf(int row) const { return BudgetOf(row) - CostOf(row); }

bool ThingsTableModel::HasFindings(int row) const {
  const ThingFindings& findings = ThingAt(row).findings;
  return !findings.complete || findings.antiAmuletsPositive || findings.antiSkillsPositive;
}

std::optional<std::string_view> ThingsTableModel::Stored(const TableThing& thing, int column) const {
  // The identifier is the section's name rather than a cell, so it is answered before looking for
  // a sheet column. Columns worked out by the table have no stored text and give nullopt.
  if (column == kTableIdentifierColumn) return thing.row.section->name;
  const auto sheetColumn = SheetColumnOf(column);
  if (!sheetColumn) return std::nullopt;
  return thing.row.cells[*sheetColumn];
}

int ThingsTableModel::Compare(int leftRow, int rightRow, int column) const {
  const TableThing& left = ThingAt(leftRow);
  const TableThing& right = ThingAt(rightRow);
  int order = 0;
  switch (KindOfTableColumn(column)) {
    case TableColumnKind::Stat: {
      const std::size_t stat = *StatOfTableColumn(column);
      order = Order(left.statValues[stat], right.statValues[stat]);
      break;
    }
    case TableColumnKind::Remainder: order = Order(RemainderOf(leftRow), RemainderOf(rightRow)); break;
    case TableColumnKind::ImageID:
    // The picture column has no order of its own and goes by the image ID.
    case TableColumnKind::Picture: order = Order(left.imageId, right.imageId); break;
    case TableColumnKind::Check: order = Order(HasFindings(leftRow) ? 1 : 0, HasFindings(rightRow) ? 1 : 0); break;
    case TableColumnKind::Type: order = TypeText(left).compare(TypeText(right), Qt::CaseInsensitive); break;
    case TableColumnKind::Identifier:
    case TableColumnKind::Name: {
      const QStringView leftText(FoldedNamesOf(leftRow));
      const QStringView rightText(FoldedNamesOf(rightRow));
      // The first line break ends the identifier, so the text before it and the text after it are
      // compared separately.
      const qsizetype leftBreak = leftText.indexOf(u'\n');
      const qsizetype rightBreak = rightText.indexOf(u'\n');
      order = column == kTableIdentifierColumn ? leftText.left(leftBreak).compare(rightText.left(rightBreak))
                                               : leftText.mid(leftBreak + 1).compare(rightText.mid(rightBreak + 1));
      break;
    }
  }
  // Ties fall back to the file order, so two different rows do not compare equal.
  return order != 0 ? order : Order(leftRow, rightRow);
}

// Sorts rows in place, ascending. They may be a filtered subset, so a position in rows and a model
// row number are different things below. The result has to agree with Compare for each kind of
// column, including what missing and unreadable values count as.
void ThingsTableModel::OrderRows(std::vector<int>& rows, int column) const {
  // Keys that Compare orders alike, worked out once per row: an integer, or for the identifier and
  // the name the first four UTF-16 units of the folded text (which the text itself then orders).
  struct Keyed {
    std::int64_t key;
    int row;
  };
  const TableColumnKind kind = KindOfTableColumn(column);
  // The remainder and the check need every stat of every row; the other keys come from the row's
  // one value, read from its section unless the row is worked out already.
  if (kind == TableColumnKind::Remainder || kind == TableColumnKind::Check) MakeEveryRow();
  if (kind == TableColumnKind::Identifier || kind == TableColumnKind::Name) FoldEveryName();
  std::vector<Keyed> keyed(rows.size());
  // keyOf(row) only reads, so that the keys are worked out on a few threads at once.
  const auto sortBy = [&](const auto& keyOf) {
    sheet::InParts(rows.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) keyed[i] = {static_cast<std::int64_t>(keyOf(rows[i])), rows[i]};
    });
    // std::sort is not stable and the parts are sorted apart, so the row number is part of the
    // comparison; equal keys then end in file order.
    SortInParts(keyed, [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.row < b.row; });
  };
  switch (kind) {
    case TableColumnKind::Stat: {
      const std::size_t stat = *StatOfTableColumn(column);
      sortBy([&](int row) {
        // Takes the made row if there is one and otherwise reads the one value, without making the
        // row. Missing or unreadable text gives 0, as in MakeThing.
        const TableThing* thing = things_[static_cast<std::size_t>(row)].get();
        if (thing != nullptr) return thing->statValues[stat];
        const auto text = StoredValue(row, sheet::kFirstStatColumn + stat);
        return text ? IntegerOf(*text).value_or(0) : 0;
      });
      break;
    }
    case TableColumnKind::Remainder: sortBy([&](int row) { return RemainderOf(row); }); break;
    case TableColumnKind::ImageID:
    case TableColumnKind::Picture:
      sortBy([&](int row) {
        const TableThing* thing = things_[static_cast<std::size_t>(row)].get();
        if (thing != nullptr) return thing->imageId;
        const auto text = StoredValue(row, sheet::kImageIdColumn);
        return text ? ini::IntegerFromText(*text, 0) : 0;
      });
      break;
    case TableColumnKind::Check: sortBy([&](int row) { return HasFindings(row) ? 1 : 0; }); break;
    case TableColumnKind::Type: {
      // A type's text depends on the stored Type alone: each distinct one is worked out once and
      // ranked, texts equal but for case alike.
      std::unordered_map<std::string_view, std::size_t> slotOf;
      // Things without a Type get a slot apart from the map, since their text can come from
      // firstType_ and is not that of any stored value.
      std::optional<std::size_t> missingSlot;
      std::vector<QString> texts;
      std::vector<std::size_t> slotOfRow(rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<std::string_view> stored = StoredValue(rows[i], sheet::kTypeColumn);
        // known points at whichever slot answers for this row. For a missing Type, writing through
        // it also remembers the slot for later rows; for a stored one the map does that.
        std::optional<std::size_t>* known = &missingSlot;
        std::optional<std::size_t> found;
        if (stored) {
          const auto at = slotOf.find(*stored);
          if (at != slotOf.end()) found = at->second;
          known = &found;
        }
        if (!*known) {
          *known = texts.size();
          if (stored) slotOf.emplace(*stored, texts.size());
          texts.push_back(TypeText(stored));
        }
        // Stored values "3", "1", "3" and a missing one get slots 0, 1, 0, 2.
        slotOfRow[i] = **known;
      }
      std::vector<std::size_t> byText(texts.size());
      std::iota(byText.begin(), byText.end(), std::size_t{0});
      std::sort(byText.begin(), byText.end(),
                [&](std::size_t a, std::size_t b) { return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0; });
      std::vector<int> rankOfSlot(texts.size());
      for (std::size_t i = 0, rank = 0; i < byText.size(); ++i) {
        // The rank rises only when the text differs by more than case. Slots reading "Sword",
        // "axe", "AXE" get ranks 1, 0, 0, so both spellings mix in file order.
        if (i > 0 && texts[byText[i]].compare(texts[byText[i - 1]], Qt::CaseInsensitive) != 0) ++rank;
        rankOfSlot[byText[i]] = static_cast<int>(rank);
      }
      // Sized for the whole model, because the key is looked up by model row and not by position
      // in rows.
      std::vector<int> rankOfRow(sections_.size());
      for (std::size_t i = 0; i < rows.size(); ++i)
        rankOfRow[static_cast<std::size_t>(rows[i])] = rankOfSlot[slotOfRow[i]];
      sortBy([&](int row) { return rankOfRow[static_cast<std::size_t>(row)]; });
      break;
    }
    case TableColumnKind::Identifier:
    case TableColumnKind::Name: {
      const bool identifier = column == kTableIdentifierColumn;
      // These views point into foldedNames_, whose strings must stay untouched until the sort is
      // over.
      std::vector<QStringView> texts(rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const QStringView folded(FoldedNamesOf(rows[i]));
        const qsizetype lineBreak = folded.indexOf(u'\n');
        const QStringView text = identifier ? folded.left(lineBreak) : folded.mid(lineBreak + 1);
        texts[i] = text;
        // Packs four units with the first one highest, so comparing integers compares the texts'
        // beginnings. Short texts are padded with zeros: "ab" gives 0x0061, 0x0062, 0, 0 and comes
        // before "abc".
        std::uint64_t prefix = 0;
        for (qsizetype unit = 0; unit < 4; ++unit)
          prefix = (prefix << 16) | (unit < text.size() ? text[unit].unicode() : 0U);
        // Halved to stay non-negative; the row's place in texts rides along instead of the row.
        keyed[i] = {static_cast<std::int64_t>(prefix >> 1), static_cast<int>(i)};
      }
      SortInParts(keyed, [&](const Keyed& a, const Keyed& b) {
        // Most comparisons can end at the key. Equal keys need the full texts, both for what
        // follows the fourth unit and for that unit's lowest bit, which the halving drops.
        if (a.key != b.key) return a.key < b.key;
        const auto left = static_cast<std::size_t>(a.row);
        const auto right = static_cast<std::size_t>(b.row);
        const int order = texts[left].compare(texts[right]);
        return order != 0 ? order < 0 : rows[left] < rows[right];
      });
      // Turns the positions back into model rows, as the common last loop expects.
      for (Keyed& entry : keyed) entry.row = rows[static_cast<std::size_t>(entry.row)];
      break;
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
}

QString ThingsTableModel::TypeText(const TableThing& thing) const {
  return TypeText(thing.row.cells[sheet::kTypeColumn]);
}

QString ThingsTableModel::TypeText(std::optional<std::string_view> stored) const {
  // Without a Type a thing takes the type list's first entry, as its load in the main window does.
  if (!stored && firstType_) return typeNames_.value(*firstType_);
  const ShownValue type = ShownType(stored, [this](std::int32_t typeId) { return typeNames_.contains(typeId); });
  return tolvek::TypeText(type, typeNames_);
}

ShownValue ThingsTableModel::ShownPicture(const TableThing& thing) const {
  // Three answers are possible: the catalogue has the row, lacks it, or was not asked. The last
  // holds when no lookup is set or the image ID is 0.
  const std::optional<bool> hasRow =
      catalogueRows_ && thing.imageId != 0 ? catalogueRows_(thing.imageId) : std::optional<bool>();
  return ShownImageID(thing.row.cells[sheet::kImageIdColumn], hasRow);
}

namespace {

// The first stat a thing lacks, as the window's caption names it.
QString MissingStatCaption(const ThingFindings& findings) {
  // Meant for incomplete findings only. A name that is not among the stats has no column heading
  // and is shown as it is.
  const std::optional<std::size_t> stat = StatIndex(findings.firstMissingStat);
  return stat ? HeadingOf(kTableFirstStatColumn + static_cast<int>(*stat)) : Utf8(findings.firstMissingStat);
}

}  // namespace

QString ThingsTableModel::CheckText(const TableThing& thing) const {
  const ThingFindings& findings = thing.findings;
  QStringList parts;
  // The stats by the captions of the window's editors, as the heading of their columns.
  const auto caption = [](std::size_t stat) { return HeadingOf(kTableFirstStatColumn + static_cast<int>(stat)); };
  if (!findings.complete) parts.push_back(tr("нет «%1»").arg(MissingStatCaption(findings)));
  // The first positive stat of each anti group names it.
  for (const auto& [group, positive] : {std::pair{StatGroup::AntiAmulets, findings.antiAmuletsPositive},
                                        std::pair{StatGroup::AntiSkills, findings.antiSkillsPositive}}) {
    if (!positive) continue;
    // Stops at the first positive stat, so a group adds at most one part however many of its stats
    // are above 0.
    for (std::size_t stat = 0; stat < kStatCount; ++stat) {
      if (kStats[stat].group != group || thing.statValues[stat] <= 0) continue;
      parts.push_back(tr("«%1» больше 0").arg(caption(stat)));
      break;
    }
  }
  return parts.isEmpty() ? tr("в порядке") : parts.join(QStringLiteral("; "));
}

QString ThingsTableModel::CheckTip(const TableThing& thing) const {
  const ThingFindings& findings = thing.findings;
  QStringList lines;
  if (findings.antiAmuletsPositive) lines.push_back(RuleMessageText({RuleMessage::Kind::AntiAmuletsPositive, {}, 0}));
  if (findings.antiSkillsPositive) lines.push_back(RuleMessageText({RuleMessage::Kind::AntiSkillsPositive, {}, 0}));
  if (!findings.complete) {
    // A thing without a stored name is passed on with an empty one.
    const std::string name = sheet::FileTextToUtf8(thing.row.cells[sheet::kNameColumn].value_or(""));
    lines.push_back(RuleMessageText({RuleMessage::Kind::FaultyThing, name, 0}) +
                    tr(" (первый недостающий стат: %1)").arg(MissingStatCaption(findings)));
  }
  return lines.isEmpty() ? tr("Вещь полная, предупреждений нет") : lines.join(u'\n');
}

QString ThingsTableModel::CellText(int row, int column) const {
  const TableThing& thing = ThingAt(row);
  switch (KindOfTableColumn(column)) {
    case TableColumnKind::Type: return TypeText(thing);
    case TableColumnKind::Remainder: return Utf8(FormatRemainder(RemainderOf(row)));
    case TableColumnKind::Check: return CheckText(thing);
    case TableColumnKind::Picture: return PictureText(ShownPicture(thing));
    case TableColumnKind::Name: return ShownValueText(ShownName(thing.row.cells[sheet::kNameColumn]));
    case TableColumnKind::Stat:
      return ShownValueText(ShownStat(thing.row.cells[sheet::kFirstStatColumn + *StatOfTableColumn(column)]));
    // The catalogue's answer is left out here, so an ID it lacks is told by the picture column and
    // not by this one.
    case TableColumnKind::ImageID: return ShownValueText(ShownImageID(thing.row.cells[sheet::kImageIdColumn], {}));
    // Leaves the switch for the return below, which shows the section's name.
    case TableColumnKind::Identifier: break;
  }
  return FromWindows1251(thing.row.section->name);
}

int ThingsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(sections_.size());
}

int ThingsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTableColumnCount; }

QVariant ThingsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  const int column = index.column();
  // Makes the row on first use, so painting works out just the rows a view asks about.
  const TableThing& thing = ThingAt(row);
  const auto stat = StatOfTableColumn(column);
  const bool unreadable = stat && (thing.unreadableStats & (1U << *stat)) != 0;
  const bool marked = row == markedRow_;
  switch (role) {
    case Qt::DisplayRole:
      // The picture column shows the first frame; words only for a picture the catalogue lacks.
      if (column == kTablePictureColumn) {
        const ShownValue picture = ShownPicture(thing);
        // An empty value for the remaining states leaves the cell to the decoration.
        return picture.state == ValueState::UnknownPicture ? PictureText(picture) : QVariant();
      }
      return CellText(row, column);
    case Qt::EditRole: return CellText(row, column);
    case kStoredTextRole: {
      const auto stored = Stored(thing, column);
      if (!stored) return {};
      // QByteArray copies the bytes, so the value outlives the row. They are handed out as stored,
      // not decoded for display.
      return QByteArray(stored->data(), static_cast<qsizetype>(stored->size()));
    }
    case kUnreadableRole: return unreadable;
    case Qt::ToolTipRole:
      if (unreadable) return tr("читается как 0");
      if (column == kTableCheckColumn) return CheckTip(thing);
      if (column == kTablePictureColumn) return PictureText(ShownPicture(thing));
      if (column == kTableTypeColumn && thing.row.cells[sheet::kTypeColumn]) return tr("Type = %1").arg(thing.type);
      if (column == kTableIdentifierColumn) return tr("Enter или двойной щелчок: открыть в главном окне");
      return {};
    case Qt::BackgroundRole:
      // A cell whose text reads as no number is tinted as the main window marks such an editor.
      if (unreadable) return QBrush(colours_.unreadable);
      if (marked) return QBrush(colours_.marked);
      if (stat && kStatEditors[*stat].colour == EditorColour::Skill) return QBrush(colours_.skillCell);
      if (stat && kStatEditors[*stat].colour == EditorColour::Anti) return QBrush(colours_.antiCell);
      if (column == kTableCheckColumn && HasFindings(row)) return QBrush(colours_.unreadable);
      return {};
    case Qt::ForegroundRole:
      if (column == kTableRemainderColumn && RemainderOf(row) < 0) return QBrush(colours_.overspent);
      return {};
    case Qt::FontRole:
      if (marked) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    case Qt::DecorationRole:
      if (column == kTablePictureColumn && thumbnails_ != nullptr) {
        const QPixmap picture =
            thumbnails_->FirstFrame(thing.unstored ? unstored_ : snapshot_, *thing.row.section, thing.imageId, row);
        if (!picture.isNull()) return picture;
      }
      return {};
    case Qt::TextAlignmentRole:
      if (stat || column == kTableRemainderColumn || column == kTableImageIdColumn)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      return {};
    default: return {};
  }
}

QVariant ThingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The number counts the model's own rows from 1, and the section is not checked against the row
  // count.
  if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (section < 0 || section >= kTableColumnCount) return {};
  switch (role) {
    case Qt::DisplayRole: return HeadingOf(section);
    case Qt::ToolTipRole: {
      // The whole caption, whatever the heading has room for.
      const QString tip = HeadingTipOf(section);
      // The heading goes above the tip only when the tip does not already contain it, so it is not
      // shown twice.
      return tip.contains(HeadingOf(section)) ? tip : HeadingOf(section) + u'\n' + tip;
    }
    case Qt::BackgroundRole:
      if (const auto stat = StatOfTableColumn(section)) {
        switch (kStatEditors[*stat].colour) {
          case EditorColour::Skill: return QBrush(colours_.skillHeading);
          case EditorColour::Anti: return QBrush(colours_.antiHeading);
          case EditorColour::Window: return QBrush(colours_.plainHeading);
        }
      }
      return {};
    default: return {};
  }
}

Qt::ItemFlags ThingsTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Asked of every row when a view paints a whole column selected: nothing of the row is worked out.
  const bool unstored = static_cast<std::size_t>(index.row()) >= storedRows_;
  // Tested by row number against storedRows_, the same boundary MakeRow uses to set unstored.
  if (IsEditableTableColumn(index.column()) && !unstored) flags |= Qt::ItemIsEditable;
  return flags;
}

bool ThingsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !writer_ || !IsEditableTableColumn(index.column())) return false;
  // Compares with the text the editor was filled with, so closing an editor without a change
  // writes nothing, even where the shown text differs from the stored one.
  if (value.toString() == data(index, Qt::EditRole).toString()) return false;
  // The writer refreshes the model from the file it wrote; nothing is changed here.
  return writer_(IdentifierAt(index.row()), index.column(), value.toString());
}

}  // namespace tolvek
