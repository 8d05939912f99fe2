// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fault tests share: scratch folders on the system's temporary file system, small tmpfs
// mounts (full, read-only), work done in a child process, and a thing store on a things file.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Thing.h"
#include "model/ThingStore.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TmpfsMount.h"

namespace tolvek::test {

// Sets an environment variable for the life of the object, then puts the old value back: the
// backup folder of rewrites in place (XDG_CACHE_HOME) of the engine and the programs it starts.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const std::string& value);
  ~EnvironmentSetting();
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A thing store with fixed hooks: fresh ID 16000, no catalogue row for any picture, types 5 and 2.
std::unique_ptr<ThingStore> MakeStore();

// The thing of the k-th store of a sequence: its sequence number as its ID and in its Force and
// name, and a custom picture whose size, and so its chunk count, changes with k.
Thing NumberedThing(int k);
std::string NumberedIdentifier(int k);

// What "Unable to write to <file>: <cause>" a store must fail with; empty when it failed so.
std::string ExpectWriteRefused(const std::function<void()>& store, const std::string& fileName);
// The same for a store that another writer's lock holds off: the refusal says the file is busy,
// and names the holder's process when one is given.
std::string ExpectWriteBusy(const std::function<void()>& store, const std::string& fileName,
                            std::optional<pid_t> holder = std::nullopt);

}  // namespace tolvek::test
