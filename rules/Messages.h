#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tolvek {

// Where the rules send a text for the user: the window shows each in its message box, one at a
// time, and a caller that only collects them (a test, a command-line check) stores them.
using MessageSink = std::function<void(const std::string& utf8Text)>;

// Sends the text; an empty sink discards it.
inline void Tell(const MessageSink& sink, std::string_view utf8Text) {
  if (sink) sink(std::string(utf8Text));
}

}  // namespace tolvek
