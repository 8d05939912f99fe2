// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/translations/TranslationFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace tolvek::translations {
namespace {

// Reads a translation file into a flat list in one forward pass over its XML. ReadTranslationFile
// fills one message as its elements go by and stores it at the closing tag, while ReadTranslated
// consumes the translation element. Refuse throws on a file that cannot be opened or parsed, so no
// partial list is returned.
[[noreturn]] void Refuse(const QString& fileName, const QString& why) {
  throw std::runtime_error(QStringLiteral("%1: %2").arg(fileName, why).toStdString());
}

// The <translation> element the reader stands on, up to its end: whether it is finished.
bool ReadTranslated(QXmlStreamReader& xml) {
  const QStringView type = xml.attributes().value(QLatin1String("type"));
  bool finished = type != QLatin1String("unfinished");
  bool hasForms = false;
  QString text;
  while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
    // After an error the reader yields no further end tag, so without this test the loop would not
    // end.
    if (xml.hasError()) return false;
    if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
      hasForms = true;
      if (xml.readElementText().isEmpty()) finished = false;
    } else if (xml.isCharacters()) {
      text += xml.text();
    }
  }
  // Line breaks between plural forms also land in text, so forms are judged one by one above; text
  // matters only without them.
  return finished && (hasForms || !text.isEmpty());
}

}  // namespace

QString TranslationMessage::Shown() const {
  QString text = source;
  text.replace(u'\n', QLatin1String("\\n"));
  // One arg call fills both places, so a "%2" inside the context is not taken for a placeholder.
  QString shown = QStringLiteral("[%1] \"%2\"").arg(context, text);
  if (!comment.isEmpty()) shown += QStringLiteral(" (%1)").arg(comment);
  return shown;
}

std::vector<TranslationMessage> ReadTranslationFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) Refuse(fileName, file.errorString());
  QXmlStreamReader xml(&file);
  std::vector<TranslationMessage> messages;
  QString context;
  TranslationMessage message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QStringView name = xml.name();
      if (name == QLatin1String("context")) {
        context.clear();
      } else if (name == QLatin1String("name")) {
        context = xml.readElementText();
      } else if (name == QLatin1String("message")) {
        // Clears the previous message's fields and starts as untranslated, which stands if no
        // translation element follows.
        message = TranslationMessage{context, {}, {}, false, true};
      } else if (name == QLatin1String("source")) {
        message.source = xml.readElementText();
      } else if (name == QLatin1String("comment")) {
        message.comment = xml.readElementText();
      } else if (name == QLatin1String("translation")) {
        // Read before ReadTranslated moves the reader past this start tag.
        const QStringView type = xml.attributes().value(QLatin1String("type"));
        message.gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
        message.untranslated = !ReadTranslated(xml);
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
      messages.push_back(message);
    }
  }
  // atEnd is also true after an error, so leaving the loop does not prove the file was read whole.
  if (xml.hasError()) Refuse(fileName, xml.errorString());
  return messages;
}

}  // namespace tolvek::translations
