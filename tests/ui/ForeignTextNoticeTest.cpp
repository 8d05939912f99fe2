// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a things file that a UTF-8 program rewrote: the window says so, once, and opens it.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/WorkflowHarness.h"

namespace tolvek::test {
namespace {

TEST(ForeignTextNotice, OpeningAFileAUtf8ProgramRewroteSaysSo) {
  const struct {
    const char* label;
    std::string bytes;
    const char* notice;  // nullptr: no message
  } cases[] = {
      {"Windows-1251", ToCp1251("[sword]\r\nName=Меч\r\n"), nullptr},
      {"UTF-8", "[sword]\nName = Меч\n", "Текст файла things.prt записан в UTF-8, а не в Windows-1251"},
      {"U+FFFD", "[sword]\nName=\xEF\xBF\xBD\xEF\xBF\xBD\n", "В файле things.prt есть символы U+FFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WorkflowWindow window;
    window.WriteFile("things.prt", c.bytes);
    window.Open("things.prt");
    EXPECT_EQ(window.form->CurrentThing(), "sword") << "the file is opened all the same";
    if (c.notice == nullptr) {
      EXPECT_EQ(window.boxes.messages, std::vector<QString>{});
      continue;
    }
    ASSERT_EQ(window.boxes.messages.size(), 1u);
    EXPECT_TRUE(window.boxes.messages[0].startsWith(QString::fromUtf8(c.notice)))
        << window.boxes.messages[0].toStdString();
  }
}

}  // namespace
}  // namespace tolvek::test
