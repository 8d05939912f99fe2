// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words for the errors of the things file engine.
#include <QString>

#include "ini/DurableFile.h"
#include "ini/IniErrors.h"

namespace tolvek {

QString WriteErrorText(const ini::WriteError& error);
QString ReadErrorText(const ini::ReadError& error);
QString EntryErrorText(const ini::InvalidEntryError& error);
QString FileSystemRefusalText(const ini::FileSystemRefusal& refusal);

}  // namespace tolvek
