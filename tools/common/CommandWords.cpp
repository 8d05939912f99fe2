// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/CommandWords.h"

#include <algorithm>

namespace tolvek::tools {
namespace {

// An option of the list given as this word, and the value joined to it ("--name=value").
struct Given {
  // Points into the caller's list of options, which must outlive it; null means that the word is
  // none of them.
  const Option* option = nullptr;
  // Unset when the word is the bare name. "--name=" sets it to an empty string, so that the next
  // word is not taken as the value.
  std::optional<std::string> joined;
};

Given Find(std::span<const Option> options, const std::string& word) {
  for (const Option& option : options) {
    if (word == option.name) return {&option, std::nullopt};
    // The word must be longer than the name for the character after it to exist, and that
    // character must be '='. This keeps "--catalogue-code-page=1251" from matching "--catalogue",
    // where index 11 holds '-'; the longer name finds '=' at index 21 and gives "1251".
    if (option.kind == Option::Kind::Valued && option.joinedValue && word.size() > option.name.size() &&
        word.starts_with(option.name) && word[option.name.size()] == '=') {
      return {&option, word.substr(option.name.size() + 1)};
    }
  }
  return {};
}

// Single-dash words are left out so that "-3" stays an argument; a name such as "-h" is recognised
// earlier, by Find.
bool LooksLikeOption(const std::string& word) { return word.starts_with("--") && word != "--"; }

// Takes the option given at words[i] into split; i moves past a value taken from the next word.
void Take(const Given& given, const std::vector<std::string>& words, std::size_t& i, CommandWords& split) {
  const Option& option = *given.option;
  const std::string name(option.name);
  switch (option.kind) {
    case Option::Kind::Flag: split.flags.insert(name); return;
    case Option::Kind::Help: split.help = true; return;
    case Option::Kind::Valued: break;
  }
  std::string value;
  if (given.joined) {
    value = *given.joined;
  } else if (i + 1 < words.size()) {
    value = words[++i];
  } else {
    throw UsageError(option.missingValue.empty() ? name + " needs a value" : std::string(option.missingValue));
  }
  // Checked before it is stored, so a value that its check refuses never gets into split.
  if (option.check) option.check(value);
  split.values[name].push_back(std::move(value));
}

// Returns the error instead of throwing it, so that each caller has a visible throw. command is
// null while no command has been named.
UsageError Refused(const CommandHooks& commands, const std::string& option, const std::string* command) {
  return commands.refuse ? commands.refuse(option, command) : UsageError("unknown option " + option);
}

}  // namespace

std::optional<std::string> CommandWords::Value(std::string_view option) const {
  const auto found = values.find(std::string(option));
  if (found == values.end() || found->second.empty()) return std::nullopt;
  // Values are kept in the order given, so an option that is repeated takes effect with its last
  // one.
  return found->second.back();
}

CommandWords SplitWords(const std::vector<std::string>& words, std::span<const Option> options) {
  CommandWords split;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size() && !split.help; ++i) {
    const std::string& word = words[i];
    // After "--" no word is looked up, so even a known option's name becomes positional.
    const Given given = optionsEnded ? Given{} : Find(options, word);
    if (given.option != nullptr) {
      Take(given, words, i, split);
    } else if (!optionsEnded && word == "--") {
      // Only the first "--" is dropped; a later one is kept as a positional word.
      optionsEnded = true;
    } else if (optionsEnded || !LooksLikeOption(word)) {
      split.positional.push_back(word);
    } else {
      throw UsageError("unknown option " + word);
    }
  }
  return split;
}

CommandWords SplitWords(const std::vector<std::string>& words, std::initializer_list<std::string_view> flags,
                        std::initializer_list<std::string_view> valued) {
  std::vector<Option> options;
  for (std::string_view flag : flags) options.push_back({.name = flag});
  for (std::string_view name : valued) options.push_back({.name = name, .kind = Option::Kind::Valued});
  return SplitWords(words, options);
}

CommandLine ReadCommandLine(const std::vector<std::string>& words, std::span<const Option> programOptions,
                            const CommandHooks& commands) {
  CommandLine line;
  std::vector<std::string> beforeCommand;  // options before the command's name, for one that reads its own
  bool named = false;                      // the command has been named
  bool ownOptions = false;                 // and it reads its own options
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size() && !line.program.help; ++i) {
    const std::string& word = words[i];
    Given given = optionsEnded ? Given{} : Find(programOptions, word);
    // Once a command that reads its own options is named, a help word before any "--" is its
    // argument and no longer asks for the program's usage.
    if (ownOptions && given.option != nullptr && given.option->kind == Option::Kind::Help) given = {};
    if (given.option != nullptr) {
      Take(given, words, i, line.program);
    } else if (ownOptions) {
      // The "--" is noted and also passed on. From then on the program's options are no longer
      // looked for, so the command receives those words too.
      optionsEnded = optionsEnded || word == "--";
      line.arguments.push_back(word);
    } else if (optionsEnded || !LooksLikeOption(word)) {
      if (!optionsEnded && word == "--") {
        optionsEnded = true;
      } else if (named) {
        line.arguments.push_back(word);
      } else {
        named = true;
        line.command = word;
        // Asked once, when the name is met; the answer decides how the remaining words are
        // treated.
        ownOptions = commands.readOwnOptions && commands.readOwnOptions(word);
        if (ownOptions) {
          // No argument has been stored before the command is named, so this overwrites nothing;
          // words that follow are added after the held options.
          line.arguments = std::move(beforeCommand);
        } else if (!beforeCommand.empty()) {
          // The held options turned out to belong to nobody, since this command does not read its
          // own; the first of them is reported.
          throw Refused(commands, beforeCommand.front(), &line.command);
        }
      }
    } else if (!named && commands.readOwnOptions) {
      // Whether this option is wrong depends on a command not yet known, so it is held back until
      // the name arrives.
      beforeCommand.push_back(word);
    } else {
      throw Refused(commands, word, named ? &line.command : nullptr);
    }
  }
  if (!named && !line.program.help) {
    // An option held back with no command after it is reported in preference to the missing
    // command.
    if (!beforeCommand.empty()) throw Refused(commands, beforeCommand.front(), nullptr);
    throw UsageError("no command given");
  }
  return line;
}

}  // namespace tolvek::tools
