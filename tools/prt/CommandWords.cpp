/*
 * Sorts a subcommand's words into flags, options with values and positional words in one pass, and
 * looks up an option's value afterwards. Nothing is returned when a word does not fit, since
 * SplitWords throws.
 */
#include "tools/prt/CommandWords.h"

#include <algorithm>

#include "tools/prt/Command.h"

namespace tolvek::prt {

std::optional<std::string> CommandWords::Value(std::string_view option) const {
  const auto found = values.find(std::string(option));
  if (found == values.end() || found->second.empty()) return std::nullopt;
  return found->second.back();
}

CommandWords SplitWords(const std::vector<std::string>& words, std::initializer_list<std::string_view> flags,
                        std::initializer_list<std::string_view> valued) {
  CommandWords split;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A single "-" does not begin with "--" and so counts as positional.
    if (optionsEnded || !word.starts_with("--")) {
      split.positional.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (std::find(flags.begin(), flags.end(), word) != flags.end()) {
      split.flags.insert(word);
    } else if (std::find(valued.begin(), valued.end(), word) != valued.end()) {
      if (i + 1 == words.size()) throw UsageError(word + " needs a value");
      // The next word is taken whatever it looks like: after a valued option even "--" is its
      // value and does not end the options. Advancing i keeps it from being read again.
      split.values[word].push_back(words[++i]);
    } else {
      throw UsageError("unknown option " + word);
    }
  }
  return split;
}

}  // namespace tolvek::prt
