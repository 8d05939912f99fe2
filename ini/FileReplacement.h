// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a things file's new bytes so that the file keeps its identity: its owner, group,
// mode, extended attributes and links stay as they were.
#include <functional>
#include <string>

#include "ini/Bytes.h"
#include "ini/DurableFile.h"
#include "ini/FileLock.h"

namespace tolvek::ini {

// Writes the new content of the file the lock holds (lock.MayWrite() must be true), durably:
// - by atomic replacement where the fresh file can keep all of the file's identity: a fresh
//   file in the folder the lock holds open, unnamed until it is complete where the file system
//   allows (O_TMPFILE), given the old file's owner and group (the group alone when only that can
//   be kept) and mode, synced, then renamed over the locked file's name once that is checked to
//   name it still;
// - in place otherwise: a file with more than one link, extended attributes (ACLs among them),
//   or an owner that this user cannot give a fresh file, or in a folder this user cannot write
//   to. The old bytes from the first one that changes are first copied to a SaveBackup, then
//   the new ones written from there, the file cut to their length and synced, and the backup
//   removed; a rewrite cut short is put right by the next open (see ini/KilledWrites.h). The
//   rewrite holds the lock's rewrite mark meanwhile: readers of the engine wait for it to end,
//   so they never see it half way.
// On failure throws FileSystemRefusal and leaves the file as it was: the fresh file is removed,
// or the old bytes are written back from the backup (which stays when even that fails). The
// content may be produced more than once. Returns the identity of the file as written.
// Unless synced, the replacement is made without syncing the fresh file first: it is still whole
// and atomic for every reader, but a crash of the system may lose it. A rewrite in place always
// syncs, for its backup's sake.
FileIdentity WriteLockedFile(const WriteLock& lock, const std::function<void(ByteSink&)>& content, bool synced = true);

// The second way alone: the rewrite in place, with its backup, as described above.
FileIdentity RewriteInPlace(const WriteLock& lock, const std::function<void(ByteSink&)>& content);

// The hidden name beside the target under which a fresh file is completed (or, with O_TMPFILE,
// given a name just before its renaming): "." + the target's name + ".new-" + the locked file's
// inode number in hexadecimal, the target's name cut so that the whole stays within NAME_MAX
// bytes. Later attempts add the process and the attempt's number.
std::string FreshFileName(const std::string& target, std::uint64_t inode, int attempt);

}  // namespace tolvek::ini
