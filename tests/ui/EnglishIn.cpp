// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/EnglishIn.h"

#include <QRegularExpression>
#include <algorithm>

namespace tolvek::test {

// Collects runs of two or more Latin words from a text, along with qualified names such as A::B.
// Known data is first replaced by a dot, which no pattern matches. Then tokens extend the current
// run or end it: "Could not open «x» now" gives "Could not open", as the quoted token ends the run
// and "now" stands alone.
std::vector<std::string> EnglishIn(QString text, QStringList data) {
  // Longest first, because replacing "things" before "things file" would leave the word "file"
  // behind.
  std::sort(data.begin(), data.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& datum : data) text.replace(datum, QStringLiteral("·"));
  static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
  static const QRegularExpression codeName(QStringLiteral("^[A-Za-z_]+(::[A-Za-z_]+)+$"));
  std::vector<std::string> english;
  QStringList run;
  const auto endRun = [&] {
    if (run.size() >= 2) english.push_back(run.join(u' ').toStdString());
    run.clear();
  };
  for (const QString& token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    QString bare = token;
    bool ends = false;  // a mark that ends a clause follows the word
    while (!bare.isEmpty() && QStringLiteral(",.:;!?)'\"»").contains(bare.back())) {
      // A closing bracket or a straight quote is stripped but does not end the run.
      ends = ends || QStringLiteral(",.:;!?»").contains(bare.back());
      bare.chop(1);
    }
    while (!bare.isEmpty() && QStringLiteral("('\"«").contains(bare.front())) bare.remove(0, 1);
    if (codeName.match(bare).hasMatch()) english.push_back(bare.toStdString());
    // What the window quotes is data.
    const bool quoted = token.contains(u'«') || token.contains(u'»');
    if (quoted || !word.match(bare).hasMatch()) {
      endRun();
      continue;
    }
    run.push_back(bare);
    if (ends) endRun();
  }
  endRun();
  return english;
}

}  // namespace tolvek::test
