// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/ThingsTableEdits.h"

#include <QCoreApplication>
#include <QStringList>
#include <unordered_map>

#include "ini/IniText.h"
#include "sheet/CodePage.h"
#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ImportPlan.h"
#include "sheet/Refusal.h"
#include "sheet/ThingColumns.h"
#include "ui/TableErrorTexts.h"
#include "ui/ThingTexts.h"
#include "ui/WindowErrors.h"
#include "ui/table/ThingsTableColumns.h"

namespace tolvek {
namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The refusals of an edit made of cells: each named by its thing and column rather than by a line.
[[noreturn]] void RefuseCells(const sheet::RefusedEdits& refused, const std::vector<std::string>& things) {
  QStringList lines;
  for (const sheet::Refusal& refusal : refused.Refusals()) {
    const std::size_t record = refusal.place.line;  // 1-based: the record of that thing
    const QString thing =
        record >= 1 && record <= things.size() ? Utf8(sheet::FileTextToUtf8(things[record - 1])) : QString();
    lines.push_back(QCoreApplication::translate("ThingsTableEdits", "Ячейка «%1», %2: %3")
                        .arg(thing, HeadingOfKey(Utf8(refusal.column)), RefusalReasonText(refusal)));
    if (lines.size() == 10) break;
  }
  throw TableEditRefused(lines.join(u'\n'));
}

std::vector<std::string> Identifiers(const sheet::EditPlan& plan) {
  std::vector<std::string> identifiers;
  identifiers.reserve(plan.things.size());
  for (const sheet::ThingEdit& thing : plan.things) identifiers.push_back(thing.identifier);
  return identifiers;
}

}  // namespace

ThingsTableEdits::ThingsTableEdits(ThingStore& store, Hooks hooks) : store_(store), hooks_(std::move(hooks)) {}

std::vector<std::string> ThingsTableEdits::Store(const QString& undoText, const std::vector<std::string>& identifiers,
                                                 const std::function<std::vector<std::string>()>& write, bool erase) {
  if (identifiers.empty()) return {};
  if (hooks_.mayChange && !hooks_.mayChange(identifiers)) return {};
  std::vector<SectionState> before = store_.CaptureSections(identifiers);
  const std::vector<std::string> changed = write();
  if (changed.empty()) return {};
  std::vector<SectionState> after = store_.CaptureSections(identifiers);
  (erase ? hooks_.recordErase : hooks_.record)(undoText, std::move(before), std::move(after));
  if (hooks_.changed) hooks_.changed(changed);
  return changed;
}

QString ThingsTableEdits::TypeAsStored(const QString& text) const {
  const std::optional<std::int32_t> type = TypeOfText(text, typeNames_);
  return type ? QString::number(*type) : text;
}

std::vector<std::string> ThingsTableEdits::WriteCells(const QString& undoText, const std::vector<CellWrite>& cells) {
  for (const CellWrite& cell : cells) {
    if (cell.sheetColumn == sheet::kIdentifierColumn || cell.sheetColumn >= sheet::kColumnCount) {
      throw TableEditRefused(QCoreApplication::translate("ThingsTableEdits", "Ячейка «%1»: этот столбец не изменяется")
                                 .arg(Utf8(sheet::FileTextToUtf8(cell.identifier))));
    }
  }
  // One record per thing, in the order the cells name them; one column per key written.
  const CellRecords records(cells, [this](const QString& text) { return TypeAsStored(text); });
  const std::vector<std::string>& things = records.Things();
  const auto planOn = [&](const sheet::FileSnapshot& file) {
    try {
      return records.Plan(file);
    } catch (const sheet::RefusedEdits& refused) {
      RefuseCells(refused, things);
    }
  };
  if (store_.ThingsFile() == nullptr) throw ThingStoreError(ThingStoreError::Kind::NoFileOpen);
  ini::IniFile& file = *store_.ThingsFile();

  // The version planned against: the table's reading of the file, when there is one, else the
  // things' own sections; either way a fill of a column costs what its sections and one write of
  // the file cost, with no reading of the whole file that the table does not make anyway.
  struct Version {
    std::shared_ptr<const sheet::FileSnapshot> file;  // the whole file, or the things' sections alone
    std::vector<SectionState> sections;
    bool whole = false;
  };
  const auto current = [&] {
    Version version;
    if (hooks_.fileAsItStands) {
      version.file = hooks_.fileAsItStands();
      version.sections = SectionStatesOf(*version.file, things);
      version.whole = true;
      return version;
    }
    version.sections = store_.CaptureSections(things);
    std::string bytes;
    for (const SectionState& section : version.sections) {
      if (!section.text || section.text->empty()) continue;
      bytes += *section.text;
      // A last line without its end would run into the next section's line.
      if (bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    }
    version.file = std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(bytes));
    return version;
  };
  // Refusals come before any question.
  Version before = current();
  sheet::EditPlan plan = planOn(*before.file);
  if (plan.Empty()) return {};
  if (hooks_.mayChange) {
    if (!hooks_.mayChange(Identifiers(plan))) return {};
    // The question may have stored the main window's thing: planned again on what it stored.
    if (!before.whole || hooks_.fileAsItStands() != before.file) {
      Version again = current();
      if (again.sections != before.sections) {
        before = std::move(again);
        plan = planOn(*before.file);
        if (plan.Empty()) return {};
      }
    }
  }
  file.WriteGroup([&] {
    // Under the lock: another program's change of these things since they were read stops the
    // edit; changes of other things are kept. The file still as read holds the things as read.
    if (before.whole && ini::IdentityOf(file.FileName()) == before.file->Identity()) {
      sheet::WritePlanEdits(file, plan);
      return;
    }
    for (const SectionState& section : before.sections) {
      if (file.SectionText(section.identifier) != section.text) {
        throw WindowError(
            QCoreApplication::translate("ThingsTableEdits",
                                        "Вещь «%1» изменена другой программой, пока готовилась правка; ничего не "
                                        "записано.")
                .arg(Utf8(sheet::FileTextToUtf8(section.identifier))));
      }
    }
    sheet::WritePlanEdits(file, plan);
  });
  const std::vector<std::string> changed = Identifiers(plan);
  std::vector<SectionState> after =
      hooks_.fileAsItStands ? SectionStatesOf(*hooks_.fileAsItStands(), things) : store_.CaptureSections(things);
  hooks_.record(undoText, std::move(before.sections), std::move(after));
  if (hooks_.changed) hooks_.changed(changed);
  return changed;
}

std::vector<std::string> ThingsTableEdits::DeleteThings(const std::vector<std::string>& identifiers) {
  const QString text =
      identifiers.size() == 1
          ? QCoreApplication::translate("ThingsTableEdits", "Удаление вещи")
          : QCoreApplication::translate("ThingsTableEdits", "Удаление %1 вещей").arg(identifiers.size());
  return Store(
      text, identifiers,
      [&] {
        ini::IniFile* file = store_.ThingsFile();
        std::vector<std::string> erased;
        file->WriteGroup([&] {
          erased.clear();
          for (const std::string& identifier : identifiers) {
            if (store_.EraseFirstSection(identifier).before.text) erased.push_back(identifier);
          }
        });
        return erased;
      },
      true);
}

std::vector<std::string> ThingsTableEdits::Import(const sheet::TextTable& table, bool create) {
  if (store_.ThingsFile() == nullptr) throw ThingStoreError(ThingStoreError::Kind::NoFileOpen);
  std::optional<sheet::FileSnapshot> snapshot;
  sheet::EditPlan plan;
  sheet::ImportOptions options;
  options.create = create;
  options.idStart = hooks_.idStart;
  // A Type by its name in the type list, as the table's Russian form shows it.
  options.typeIdNamed = [this](std::string_view name) {
    return TypeOfText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), typeNames_);
  };
  const auto makePlan = [&] {
    snapshot.emplace(
        sheet::FileSnapshot::Read(store_.ThingsFile()->FileName(), sheet::FileSnapshot::Missing::ReadAsEmpty));
    try {
      plan = sheet::PlanImport(*snapshot, sheet::EditsFromTable(table), options);
    } catch (const sheet::RefusedEdits& refused) {
      throw TableEditRefused(RefusedEditsText(refused));
    }
  };
  makePlan();
  return Store(QCoreApplication::translate("ThingsTableEdits", "Импорт таблицы"), Identifiers(plan), [&] {
    if (snapshot->Identity() != ini::IdentityOf(store_.ThingsFile()->FileName())) makePlan();
    sheet::ApplyPlan(*store_.ThingsFile(), plan, snapshot->Identity());
    return Identifiers(plan);
  });
}

}  // namespace tolvek
