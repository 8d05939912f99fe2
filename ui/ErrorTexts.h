#pragma once
// The words of the window for the errors of the core: those it knows by their kind and arguments
// are worded here; any other error is shown by its own message.
#include <QString>
#include <exception>

namespace tolvek {

QString ErrorText(const std::exception& error);

}  // namespace tolvek
