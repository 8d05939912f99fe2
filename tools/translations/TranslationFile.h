// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of a Qt Linguist translation file (.ts) as the translation check compares them.
#include <QString>
#include <QStringList>
#include <vector>

namespace tolvek::translations {

// One text of the sources and what the file holds for it.
struct TranslationMessage {
  QString context;  // the class or the context named in the source
  QString source;   // the text as the source has it
  QString comment;  // the disambiguation, empty for most texts
  // A text lupdate no longer finds in the sources, kept by it as "vanished" or "obsolete".
  bool gone = false;
  // Marked unfinished, or a translation (or a plural form of one) left empty.
  bool untranslated = false;

  // The text as a message names it: the context, the text with its line breaks shown as \n and,
  // where it has one, the disambiguation.
  QString Shown() const;
  friend bool operator==(const TranslationMessage& a, const TranslationMessage& b) {
    return a.context == b.context && a.source == b.source && a.comment == b.comment;
  }
};

// Reads the messages of the file in their order; throws std::runtime_error naming the file when
// it cannot be read or is not the XML of a translation file.
std::vector<TranslationMessage> ReadTranslationFile(const QString& fileName);

}  // namespace tolvek::translations
