// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace tolvek::test {

// The English left in a text once each of the data is taken out: every run of two or more Latin
// words within a clause (tokens between blanks that are Latin letters alone, punctuation around
// them aside), and every name of the program's code ("std::bad_alloc"). A file name or path is
// one token of letters and dots or slashes, so it is no word; what the window quotes («») is data.
std::vector<std::string> EnglishIn(QString text, QStringList data = {});

}  // namespace tolvek::test
