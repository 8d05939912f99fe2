// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words for what a table import or a table edit refuses, and for a table whose
// text cannot be read.
#include <QString>

#include "sheet/EditPlan.h"
#include "sheet/Refusal.h"
#include "sheet/TextTable.h"

namespace tolvek {

// What is refused, without its place: "в файле нет вещи «swrod»; может быть, «sword»?".
QString RefusalReasonText(const sheet::Refusal& refusal);
// With its place in the table: "строка 3, столбец 1 (Identifier): ...".
QString PlacedRefusalText(const sheet::Refusal& refusal);
// Every refusal of an import, one a line, twenty at most, under a line that says nothing was
// written.
QString RefusedEditsText(const sheet::RefusedEdits& refused);
// "строка 3, столбец 5: ..." (a JSON column counts characters).
QString TableSyntaxText(const sheet::TableSyntaxError& error);
QString StalePlanText(const sheet::StalePlanError& error);

}  // namespace tolvek
