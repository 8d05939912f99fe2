#pragma once
#include <functional>
#include <string>

namespace tolvek {

// Where the rules send a text for the user: the window shows each in its message box, one at a
// time, and a caller that only collects them (a test, a command-line check) stores them.
using MessageSink = std::function<void(const std::string& utf8Text)>;

}  // namespace tolvek
