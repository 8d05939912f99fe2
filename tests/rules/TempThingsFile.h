// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ini/Cp1251.h"
#include "model/StatTable.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

// A things file of its own in a fresh temporary folder, removed again at the end of the test.
class TempThingsFile {
 public:
  TempThingsFile() : path_(folder_ / "things.prt") {}

  std::string Path() const { return path_.string(); }

  // Writes UTF-8 text as the Windows-1251 bytes of the file.
  void Write(const std::string& utf8Content) const {
    const std::optional<std::string> bytes = ini::Utf8ToCp1251(utf8Content);
    ASSERT_TRUE(bytes.has_value()) << "not Windows-1251 text";
    WriteBytes(path_, *bytes);
  }

  std::string Bytes() const { return ReadBytes(path_); }

 private:
  ScratchFolder folder_;
  std::filesystem::path path_;
};

// The section of a thing as the editor stores it, every stat "0" unless overridden; an override
// without a value leaves the key out. UTF-8, lines ending in CR LF.
inline std::string ThingSection(const std::string& identifier, const std::string& name,
                                const std::map<std::string, std::optional<std::string>>& overrides = {}) {
  std::string text = "[" + identifier + "]\r\nName=" + name + "\r\nID=15731\r\nType=5\r\n";
  for (const StatInfo& stat : kStats) {
    const auto found = overrides.find(std::string(stat.key));
    if (found == overrides.end())
      text += std::string(stat.key) + "=0\r\n";
    else if (found->second)
      text += std::string(stat.key) + "=" + *found->second + "\r\n";
  }
  return text + "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
}

// Identifiers as the file's section list gives them: Windows-1251 bytes.
inline std::vector<std::string> Cp1251Names(const std::vector<std::string>& utf8Names) {
  std::vector<std::string> names;
  for (const std::string& name : utf8Names) names.push_back(ini::Utf8ToCp1251(name).value_or(name));
  return names;
}

}  // namespace tolvek::test
