// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words for the messages of the rules: the checks after a save and the ID rule.
#include <QString>

#include "rules/Messages.h"

namespace tolvek {

QString RuleMessageText(const RuleMessage& message);

}  // namespace tolvek
