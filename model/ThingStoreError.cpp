// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ThingStoreError.h"

namespace tolvek {
namespace {

// Fixes the English what() text of a store error from its kind at construction, and keeps the kind
// for GetKind.
const char* EnglishText(ThingStoreError::Kind kind) {
  switch (kind) {
    case ThingStoreError::Kind::NoFileOpen: return "No things file is open";
    case ThingStoreError::Kind::HooksMissing: return "The thing store needs a fresh-ID maker and a picture lookup";
    case ThingStoreError::Kind::TooManyThings: return "Too many things to list";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

}  // namespace

ThingStoreError::ThingStoreError(Kind kind) : std::runtime_error(EnglishText(kind)), kind_(kind) {}

}  // namespace tolvek
