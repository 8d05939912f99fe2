// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every change the things table stores goes through here: the sections of the things it touches
// are captured before and after, the change is one write group through the sheet module, and
// the pair goes to the edit history as one undo step. Widget-free.
#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/SectionState.h"
#include "model/ThingStore.h"
#include "sheet/FileSnapshot.h"
#include "sheet/TextTable.h"
#include "ui/table/CellWritePlan.h"

namespace tolvek {

class ThingsTableEdits {
 public:
  struct Hooks {
    // Hands a stored change to the edit history (EditHistory::RecordStoredChange). Required.
    std::function<void(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after)> record;
    // Hands a stored erase of the things' first sections to the edit history
    // (EditHistory::RecordErase). Required.
    std::function<void(const QString& text, std::vector<SectionState> before, std::vector<SectionState> after)>
        recordErase;
    // Asked before anything is written with the things the change touches: false stops it (the
    // main window holds unstored edits of one of them and the user cancelled). Optional.
    std::function<bool(const std::vector<std::string>& identifiers)> mayChange;
    // Told after a change was stored, with the things it touched. Optional.
    std::function<void(const std::vector<std::string>& identifiers)> changed;
    // Where new thing IDs start for imported things (the ID rule's clock start). Optional.
    std::function<std::int32_t()> idStart;
    // The file as it stands now, read once for each version of it (the table's own reading).
    // Optional: without it a cell edit captures its things' sections from the store instead,
    // which costs less than a reading only while the edit touches a small part of the file.
    std::function<std::shared_ptr<const sheet::FileSnapshot>()> fileAsItStands;
  };

  ThingsTableEdits(ThingStore& store, Hooks hooks);

  // The type list's names by ID, so that a Type may be typed by its name.
  void SetTypeNames(QHash<std::int32_t, QString> names) { typeNames_ = std::move(names); }

  // Writes the cells as one write group and one undo step named undoText. Cells whose text the
  // file already holds change nothing; when none changes, nothing is written or recorded.
  // Throws TableEditRefused naming the first cells that cannot be written (nothing written
  // then), and the engine's errors as they come. Returns the things changed, in file order.
  std::vector<std::string> WriteCells(const QString& undoText, const std::vector<CellWrite>& cells);

  // Erases the section each of the things shows (the first of its name), and only it, as one
  // write group and one undo step.
  std::vector<std::string> DeleteThings(const std::vector<std::string>& identifiers);

  // Imports a table (CSV, TSV or JSON read by the sheet module) as one write group and one undo
  // step; with create, rows of identifiers the file lacks become new things. Throws
  // TableEditRefused listing the refusals with their lines and columns.
  std::vector<std::string> Import(const sheet::TextTable& table, bool create);

 private:
  // Capture, write, capture, record: the one way a table change reaches the file.
  std::vector<std::string> Store(const QString& undoText, const std::vector<std::string>& identifiers,
                                 const std::function<std::vector<std::string>()>& write, bool erase = false);
  QString TypeAsStored(const QString& text) const;

  ThingStore& store_;
  Hooks hooks_;
  QHash<std::int32_t, QString> typeNames_;
};

}  // namespace tolvek
