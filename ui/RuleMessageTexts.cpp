// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RuleMessageTexts.h"

#include <QCoreApplication>

namespace tolvek {

// Turns a message of the rules into the text shown to the user, choosing by its kind and filling
// in the thing's name or the ID where the text has a place for it.
QString RuleMessageText(const RuleMessage& message) {
  switch (message.kind) {
    case RuleMessage::Kind::AntiAmuletsPositive:
      return QCoreApplication::translate("RuleMessages", "АнтиОбереги не отрицательны. Проверьте пожалуйста.");
    case RuleMessage::Kind::AntiSkillsPositive:
      return QCoreApplication::translate("RuleMessages", "АнтиНавыки не отрицательны. Проверьте пожалуйста.");
    // The name is taken as UTF-8, which is how QString::fromStdString reads it.
    case RuleMessage::Kind::FaultyThing:
      // The name in straight double quotes, as the checks have always shown it.
      return QCoreApplication::translate("RuleMessages", "Ошибка в параметрах вещи \"%1\"")
          .arg(QString::fromStdString(message.name));
    case RuleMessage::Kind::IdStartBelowRange:
      return QCoreApplication::translate("RuleMessages", "Error: ID=%1").arg(message.id);
  }
  // The switch has no default, so a compiler can warn when a new kind lacks a text; a value
  // outside the cases gives an empty string.
  return {};
}

}  // namespace tolvek
