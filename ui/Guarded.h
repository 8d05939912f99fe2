#pragma once
#include <QString>
#include <exception>
#include <utility>

#include "ui/Boxes.h"
#include "ui/ErrorTexts.h"

namespace tolvek {

// Runs a handler of a user event; an error that escapes it is shown in an error box and the
// program goes on. An error that carries no message is shown with an empty text.
template <typename Handler>
void Guarded(Boxes& boxes, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& e) {
    boxes.error(ErrorText(e));
  } catch (...) {
    boxes.error(QString());
  }
}

}  // namespace tolvek
