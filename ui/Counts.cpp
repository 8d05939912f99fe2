// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Counts.h"

#include <QCoreApplication>

namespace tolvek {
namespace {

// Expects a count of zero or more: a negative one leaves negative remainders, which match neither
// test.
const char* RussianForm(const char* one, const char* few, const char* many, int count) {
  const int tens = count % 100;
  const int units = count % 10;
  if (units == 1 && tens != 11) return one;
  // 22 gives units 2 and tens 22, so few; 112 gives tens 12 and falls through to many.
  if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return few;
  return many;
}

QString WithNumber(const char* text, int count) {
  return QString::fromUtf8(text).replace(QStringLiteral("%n"), QString::number(count));
}

}  // namespace

QString CountedNoun(const char* context, const char* one, const char* few, const char* many, int count) {
  const QString translated = QCoreApplication::translate(context, one, nullptr, count);
  // Without a translation Qt returns the source text with %n filled in, so equality means the
  // Russian forms apply.
  if (translated != WithNumber(one, count)) return translated;
  return WithNumber(RussianForm(one, few, many, count < 0 ? -count : count), count);
}

}  // namespace tolvek
