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
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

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

// A thing store with fixed hooks: fresh ID 16000, no catalogue row for any picture, types 5 and 2.
std::unique_ptr<ThingStore> MakeStore();

// The thing of the k-th store of a sequence: its sequence number as its ID and in its Force and
// name, and a custom picture whose size, and so its chunk count, changes with k.
Thing NumberedThing(int k);
std::string NumberedIdentifier(int k);

// What "Unable to write to <file>" a store must fail with; empty when it failed so.
std::string ExpectWriteRefused(const std::function<void()>& store, const std::string& fileName);

}  // namespace tolvek::test
