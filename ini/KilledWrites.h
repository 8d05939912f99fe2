// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a writer of the engine that was killed part way leaves of a things file, put right at the
// next open of the file by any reader or writer of the engine (the window, every command):
// - a rewrite in place cut short, whose backup and manifest (see ini/SaveBackup.h) are in this
//   user's backup folder: when the file holds the new bytes the manifest expects, whole, the
//   rewrite completed and the backup goes; otherwise the old bytes are put back from the backup
//   (unless the file still holds them) and then the backup goes. Each is told as a RewriteNotice.
//   Only the user who saved has the backup, so only that user's programs put the file right.
// - the fresh file of a replacement, hidden beside the file under its name (FreshFileName), which
//   a writer leaves where the file system cannot make unnamed files (FUSE): removed, if it is
//   this user's own and has no other link.
// Both are done under the file's write lock, so that two processes never both put a file back and
// a writer at work is never taken for a killed one; on a file system without locks, a rewrite is
// put right only when its writer no longer runs on this machine, and fresh files are left alone.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ini/FileLock.h"
#include "ini/RewriteNotice.h"

namespace tolvek::ini {

// For a reader that opened the file (fd, opened: its status). Looks for leftovers
// without any lock, and only when it finds one takes the write lock (waiting up to the lock
// patience; another writer that keeps it longer leaves them to the next open) to put them right.
// Appends a notice for each rewrite put right, and tells the listener.
void TidyAfterKilledWriters(int fd, const struct stat& opened, std::vector<RewriteNotice>& notices);

// For a writer, under the write lock it holds: the same, before it reads the file for its write.
// True when the file's bytes were changed (put back), so that a view of the file must be read
// again.
bool TidyUnderLock(const WriteLock& lock, std::vector<RewriteNotice>& notices);

}  // namespace tolvek::ini
