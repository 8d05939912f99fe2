// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words for a picture catalogue that cannot be read.
#include <QString>
#include <QStringList>

#include "catalogue/CatalogueError.h"

namespace tolvek {

QString CatalogueErrorText(const CatalogueError& error);

// No catalogue of that name in any of the folders it was looked for in.
QString MissingCatalogueText(const QString& catalogueName, const QStringList& foldersLookedIn);

}  // namespace tolvek
