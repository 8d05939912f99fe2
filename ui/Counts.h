// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace tolvek {

// A count with its noun: "1 вещь", "3 вещи", "15 вещей". The Russian window takes the form its
// number needs (one for 1, 21, 31 ...; few for 2 to 4, 22 to 24 ...; many for the rest); a
// translated window takes the translation's plural form of `one`, a numerus text that the call
// marks with QT_TRANSLATE_N_NOOP in `context`. `few` and `many` are the other Russian forms of
// the same text, which only the Russian window shows.
QString CountedNoun(const char* context, const char* one, const char* few, const char* many, int count);

}  // namespace tolvek
