// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of the rules for the user, as a kind and its arguments: the window words each in
// its own language, the command-line tools print MessageText.
#include <cstdint>
#include <functional>
#include <string>

namespace tolvek {

struct RuleMessage {
  enum class Kind {
    AntiAmuletsPositive,  // an anti-amulet of a thing reads greater than 0
    AntiSkillsPositive,   // an anti-skill of a thing reads greater than 0
    FaultyThing,          // name: the Name of a thing whose stats are incomplete (UTF-8)
    IdStartBelowRange,    // id: the ID start that stayed below the lowest start
  };
  Kind kind = Kind::FaultyThing;
  std::string name;
  std::int32_t id = 0;
  friend bool operator==(const RuleMessage&, const RuleMessage&) = default;
};

// The message as the program has always said it (UTF-8): "АнтиОбереги не отрицательны. Проверьте
// пожалуйста.", "АнтиНавыки ...", "Ошибка в параметрах вещи \"<name>\"", "Error: ID=<id>".
std::string MessageText(const RuleMessage& message);

// Where the rules send a message for the user: the window shows each in its message box, one at
// a time, and a caller that only collects them (a test, a command-line check) stores them.
using MessageSink = std::function<void(const RuleMessage& message)>;

// Sends the message; an empty sink discards it.
inline void Tell(const MessageSink& sink, const RuleMessage& message) {
  if (sink) sink(message);
}

}  // namespace tolvek
