// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the thing store cannot do whatever the file holds, as a kind for a front end to word;
// what() is the English of the command-line tools.
#include <stdexcept>

namespace tolvek {

class ThingStoreError : public std::runtime_error {
 public:
  enum class Kind {
    NoFileOpen,     // a load, store or erase while no things file is open: "No things file is open"
    HooksMissing,   // a store made without a fresh-ID maker or a picture lookup
    TooManyThings,  // more entries than a thing list holds: "Too many things to list"
  };
  explicit ThingStoreError(Kind kind);
  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace tolvek
