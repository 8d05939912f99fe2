// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/FaultHarness.h"

#include <cstdlib>
#include <string_view>

#include "ini/IniFile.h"

namespace tolvek::test {

// Keeps the pointer, not a copy of the name, so the name must outlive the object.
EnvironmentSetting::EnvironmentSetting(const char* name, const std::string& value) : name_(name) {
  // The old value is copied before setenv, which may invalidate what getenv returned. A variable
  // that was unset leaves old_ empty, and the destructor then unsets it again.
  if (const char* old = std::getenv(name)) old_ = old;
  ::setenv(name, value.c_str(), 1);
}

EnvironmentSetting::~EnvironmentSetting() {
  if (old_) {
    ::setenv(name_, old_->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

std::unique_ptr<ThingStore> MakeStore() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 16000; };
  hooks.PictureByID = [](std::int32_t) -> std::optional<std::string> { return std::nullopt; };
  auto store = std::make_unique<ThingStore>(std::move(hooks));
  store->SetTypeList({5, 2});
  return store;
}

Thing NumberedThing(int k) {
  Thing thing;
  thing.Identifier = NumberedIdentifier(k);
  thing.Name = "\xCC\xE5\xF7 " + std::to_string(k);  // "Меч k" in Windows-1251
  thing.ID = k;
  // Both values are in the type list that MakeStore sets.
  thing.Type = k % 2 == 0 ? 5 : 2;
  thing.Stats.fill("0");
  thing.Stats[2] = std::to_string(k);
  // Every fourth store refers to a stock picture; the others carry 0 to 1,499 bytes.
  if (k % 4 == 3) {
    thing.ImageID = 42 + k;
  } else {
    // k = 0 gives an empty picture, k = 1 gives 389 bytes and k = 4 gives 1556 % 1500 = 56.
    const std::size_t size = static_cast<std::size_t>(k) * 389 % 1500;
    // For k = 1 the bytes run 1, 32, 63 and so on, wrapping at 256.
    for (std::size_t i = 0; i < size; ++i)
      thing.Picture.push_back(static_cast<char>((i * 31 + static_cast<std::size_t>(k)) & 0xFF));
  }
  return thing;
}

std::string NumberedIdentifier(int k) {
  static const char* const kIdentifiers[] = {"sword", "shield", "\xD8\xEB\xE5\xEC"};  // the last: "Шлем"
  // Identifiers repeat every three: k = 1 and k = 4 both give "shield". A negative k would index
  // outside the array.
  return kIdentifiers[k % 3];
}

std::string ExpectWriteRefused(const std::function<void()>& store, const std::string& fileName) {
  try {
    store();
  } catch (const ini::WriteError& error) {
    const std::string start = "Unable to write to " + fileName + ": ";
    // Only the start is compared, as the cause's text varies, but a cause must be attached.
    if (!std::string_view(error.what()).starts_with(start) || !error.Cause()) {
      return std::string("wrong message: ") + error.what();
    }
    return {};
  } catch (const std::exception& error) {
    return std::string("wrong error: ") + error.what();
  }
  return "the store was not refused";
}

std::string ExpectWriteBusy(const std::function<void()>& store, const std::string& fileName,
                            std::optional<pid_t> holder) {
  try {
    store();
  } catch (const ini::WriteError& error) {
    std::string expected = "Unable to write to " + fileName + ": the file is busy";
    if (holder) expected += ", process " + std::to_string(*holder) + " is writing it";
    // Here the whole message must match, ending for holder 412 in "the file is busy, process 412
    // is writing it".
    if (error.what() != expected) return std::string("wrong message: ") + error.what();
    if (!error.Busy()) return "not refused as busy";
    // Without an expected holder, the error must report none either.
    if (error.Holder() != holder) return "the wrong holder";
    return {};
  } catch (const std::exception& error) {
    return std::string("wrong error: ") + error.what();
  }
  return "the store was not refused";
}

}  // namespace tolvek::test
