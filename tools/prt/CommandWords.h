#pragma once
// The words of one subcommand: its options wherever they stand, and the rest in order.
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::prt {

struct CommandWords {
  std::set<std::string> flags;                             // options without a value that were given
  std::map<std::string, std::vector<std::string>> values;  // options with a value, each as often as given
  std::vector<std::string> positional;

  bool Has(std::string_view flag) const { return flags.contains(std::string(flag)); }
  // The last value given for the option, if any.
  std::optional<std::string> Value(std::string_view option) const;
};

// Splits the words: every word that begins with "--" must be one of `flags` or of `valued` (which
// take the next word as their value), else UsageError; a lone "--" makes every later word
// positional.
CommandWords SplitWords(const std::vector<std::string>& words, std::initializer_list<std::string_view> flags,
                        std::initializer_list<std::string_view> valued);

}  // namespace tolvek::prt
