#pragma once
// What the fault tests share: scratch folders on the system's temporary file system, small tmpfs
// mounts (full, read-only), work done in a child process, and a thing store on a things file.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Thing.h"
#include "model/ThingStore.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::faults {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Every entry of the folder but the named ones: what a write left behind.
std::vector<std::string> OtherEntries(const std::filesystem::path& folder, const std::vector<std::string>& expected);

// A tmpfs of the given size on a fresh folder, for a full disk or a read-only file system that is
// real even for root. Mounted() is false where mounting is not allowed (not root, a container).
class TmpfsMount {
 public:
  explicit TmpfsMount(std::size_t bytes);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Path() const { return folder_.Path(); }
  void Remount(bool readOnly);

 private:
  ScratchFolder folder_;
  std::size_t bytes_;
  bool mounted_ = false;
};

// How a piece of work run in a child process ended.
struct ChildOutcome {
  bool finished = false;  // false: it ran past the hang guard and was killed
  bool signalled = false;
  int exitCode = 0;
  std::string report;       // what the work returned: empty when it went as it should
  long maxRssGrowthKb = 0;  // how far the child's peak resident memory rose during the work
};

// Runs work in a forked child: its return value comes back as the report. The hang guard kills a
// child that does not finish; it is a guard against hanging, not a measure of speed.
ChildOutcome RunInChild(const std::function<std::string()>& work,
                        std::chrono::seconds hangGuard = std::chrono::seconds(120));

// Runs work as the unprivileged user 65534 when this process is root (for whom no permission bit
// refuses a write), or as this user otherwise. Returns the work's report.
std::string RunUnprivileged(const std::function<std::string()>& work);
void GiveToUnprivilegedUser(const std::filesystem::path& path);

// A thing store with fixed hooks: fresh ID 16000, no catalogue row for any picture, types 5 and 2.
std::unique_ptr<ThingStore> MakeStore();

// The thing of the k-th store of a sequence: its sequence number as its ID and in its Force and
// name, and a custom picture whose size, and so its chunk count, changes with k.
Thing NumberedThing(int k);
std::string NumberedIdentifier(int k);

// What "Unable to write to <file>" a store must fail with; empty when it failed so.
std::string ExpectWriteRefused(const std::function<void()>& store, const std::string& fileName);

}  // namespace tolvek::faults
