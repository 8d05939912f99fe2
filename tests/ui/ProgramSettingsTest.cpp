// SPDX-License-Identifier: GPL-3.0-or-later
// The window's settings all land in one file of the user's configuration folder, whatever the
// running program is called, and come back from there in the next window.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include "tests/ui/WorkflowHarness.h"
#include "ui/DialogFolder.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

TEST(ProgramSettings, TheTablesColumnWidthsAndTheDialogFolderShareTolvekIniAndComeBack) {
  // The test program is not called tolvek and names no organisation: the settings must not
  // follow its names.
  const QDir configuration(qEnvironmentVariable("XDG_CONFIG_HOME"));
  ASSERT_FALSE(configuration.path().isEmpty()) << "the tests keep their settings in a folder of their own";
  QTemporaryDir remembered;
  int width = 0;
  {
    WorkflowWindow window;
    window.WriteFile("things.prt", "[sword]\r\nName=x\r\n");
    window.Open("things.prt");
    window.form->OpenThingsTable();
    ThingsTableWindow* table = window.form->ThingsTable();
    QHeaderView* header = table->View().horizontalHeader();
    width = header->sectionSize(1) + 37;
    header->resizeSection(1, width);
    table->close();
    RememberDialogFolder(remembered.path());
  }
  const QSettings file(configuration.filePath("tolvek/tolvek.ini"), QSettings::IniFormat);
  EXPECT_FALSE(file.value("table/header").toByteArray().isEmpty());
  EXPECT_FALSE(file.value("table/geometry").toByteArray().isEmpty());
  EXPECT_EQ(file.value("fileDialog/lastFolder").toString(), remembered.path());
  EXPECT_FALSE(configuration.exists("Unknown Organization"));

  WorkflowWindow next;
  next.WriteFile("things.prt", "[axe]\r\nName=y\r\n");
  next.Open("things.prt");
  next.form->OpenThingsTable();
  EXPECT_EQ(next.form->ThingsTable()->View().horizontalHeader()->sectionSize(1), width);
}

}  // namespace
}  // namespace tolvek::test
