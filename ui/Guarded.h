// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <exception>
#include <utility>

#include "ui/Boxes.h"
#include "ui/ErrorTexts.h"

namespace tolvek {

// Runs a handler of a user event; an error that escapes it is shown in an error box, worded by
// ErrorText for what the handler was doing, and the program goes on.
template <typename Handler>
void Guarded(Boxes& boxes, Activity doing, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& e) {
    boxes.error(ErrorText(e, doing));
  } catch (...) {
    boxes.error(UnforeseenErrorText(doing));
  }
}

}  // namespace tolvek
