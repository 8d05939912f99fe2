// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a write lock gives no file to write, for the write error that refuses the write.
#include <string>

#include "ini/FileLock.h"
#include "ini/IniErrors.h"

namespace tolvek::ini {

// The cause of a lock whose MayWrite() is false: another writer's lock, or the reason the file
// the path names cannot be opened (or made) for writing, asked of the system once more.
WriteCause CauseOfUnwritableLock(const WriteLock& lock, const std::string& path);

}  // namespace tolvek::ini
