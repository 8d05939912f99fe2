// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thing checks over many things, each message with the identifier of its thing.
#include <string>
#include <vector>

#include "ini/IniFile.h"

namespace tolvek::sheet {

struct NamedMessage {
  std::string identifier;  // Windows-1251
  std::string text;        // UTF-8, as the window shows it
  bool warning = false;    // an anti-stat warning; otherwise the error naming an incomplete thing
};

struct CheckReport {
  std::vector<NamedMessage> messages;  // in the order the checks send them
  bool allComplete = true;
  bool anyWarning = false;
};

// The checks of every identifier in list order, as the window runs them after a save, read from
// one version of the file.
CheckReport CheckThingsNamed(ini::IniFile& file, const std::vector<std::string>& identifiers);

}  // namespace tolvek::sheet
