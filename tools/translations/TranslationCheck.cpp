// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/translations/TranslationCheck.h"

#include <algorithm>

namespace tolvek::translations {
namespace {

// Lists the faults between two sets of messages, one line each. TranslationFaults makes three
// passes so that the faults come out grouped by kind, and Holds looks for a match not marked gone;
// a match means equal context, source and comment, whatever the translation.
bool Holds(const std::vector<TranslationMessage>& messages, const TranslationMessage& wanted) {
  return std::any_of(messages.begin(), messages.end(),
                     [&](const TranslationMessage& message) { return !message.gone && message == wanted; });
}

}  // namespace

QStringList TranslationFaults(const std::vector<TranslationMessage>& committed,
                              const std::vector<TranslationMessage>& refreshed) {
  QStringList faults;
  for (const TranslationMessage& message : committed) {
    if (!message.gone && message.untranslated) faults.push_back(QStringLiteral("untranslated: ") + message.Shown());
  }
  for (const TranslationMessage& message : committed) {
    // An entry marked gone is a fault by itself. One that is untranslated and also missing from
    // refreshed gets two lines.
    if (message.gone || !Holds(refreshed, message)) {
      faults.push_back(QStringLiteral("no longer in the sources: ") + message.Shown());
    }
  }
  for (const TranslationMessage& message : refreshed) {
    if (!message.gone && !Holds(committed, message)) {
      faults.push_back(QStringLiteral("not in the translation file: ") + message.Shown());
    }
  }
  return faults;
}

}  // namespace tolvek::translations
