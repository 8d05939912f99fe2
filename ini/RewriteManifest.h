// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small file beside a backup of a rewrite in place that says which file the backup protects
// and what that file holds once the rewrite is complete. Written durably before the rewrite
// changes a byte, removed with the backup; a file named STEM.rewrite goes with the backup STEM.bak.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::ini {

inline constexpr std::string_view kManifestSuffix = ".rewrite";
inline constexpr std::string_view kBackupSuffix = ".bak";

struct RewriteManifest {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string path;  // the things file, its links followed
  std::uint64_t oldSize = 0;
  // The backup holds the old bytes from here to oldSize: those before it the rewrite leaves alone.
  std::uint64_t backupFrom = 0;
  std::uint64_t newSize = 0;
  std::uint64_t newHash = 0;  // ContentHash of the new bytes
  // The writer: the boot of the machine it ran on and its process, for file systems without locks.
  std::string writerBoot;
  std::int64_t writerPid = 0;
  friend bool operator==(const RewriteManifest&, const RewriteManifest&) = default;
};

std::string ManifestText(const RewriteManifest& manifest);
// Nothing for a text that is not a whole manifest of this format.
std::optional<RewriteManifest> ParseManifest(std::string_view text);

// This boot of the machine, as the kernel names it; empty when it cannot be read.
std::string ThisBoot();

}  // namespace tolvek::ini
