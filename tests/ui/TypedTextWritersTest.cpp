// SPDX-License-Identifier: GPL-3.0-or-later
// One typed text, every writer: the main window's store, the things table's edit, and tolvek-prt
// set, update and import write it as typed, so the file holds the same bytes whichever wrote it,
// reads it back alike and the checks find the same. A stat's text and a name's alike: blanks at
// the ends of a name are written as typed and, as the file's readers trim them, read back without
// them; quotes around it keep them.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "rules/ThingChecks.h"
#include "tests/support/RunProgram.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";

struct TypedText {
  const char* label;
  std::string key;  // Luck or Name
  std::string typed;
  std::string readsAs;  // what the file gives back for it
  bool complete;        // whether the checks find the thing complete (Luck read as a number)
};

const TypedText kTypedTexts[] = {
    {"blanks at both ends", "Luck", "  7 ", "7", true},
    {"a blank after", "Luck", "7 ", "7", true},
    {"a blank before", "Luck", " 7", "7", true},
    {"double quotes", "Luck", "\"q\"", "q", false},
    {"single quotes", "Luck", "'x'", "x", false},
    {"empty", "Luck", "", "", false},
    {"a name with blanks at both ends", "Name", "  abc  ", "abc", true},
    {"a name with its blanks in quotes", "Name", "'  abc  '", "  abc  ", true},
};

enum class Writer { Window, Table, Set, Update, Import };
constexpr Writer kWriters[] = {Writer::Window, Writer::Table, Writer::Set, Writer::Update, Writer::Import};

const char* NameOf(Writer writer) {
  switch (writer) {
    case Writer::Window: return "the main window's store";
    case Writer::Table: return "the things table's cell";
    case Writer::Set: return "tolvek-prt set";
    case Writer::Update: return "tolvek-prt update";
    case Writer::Import: return "tolvek-prt import";
  }
  return "";
}

// Every writer starts from one thing as the window stores it, its Name Меч and its Luck 1.
std::string Before() { return Sections({{.identifier = "sword", .stats = {{"Luck", "1"}}}}); }

// The line of the key in Before().
std::string KeyLine(const std::string& key, const std::string& value) {
  return key + "=" + (key == "Name" && value.empty() ? ToCp1251("Меч") : value);
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

ChildResult Prt(const std::vector<std::string>& arguments) {
  std::vector<std::string> commandLine = {TOLVEK_PRT_PROGRAM};
  commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
  return RunProgram(commandLine);
}

// Writes the typed text as sword's key the way the writer's user would; a program's run, for
// what it said.
ChildResult Write(WorkflowWindow& w, Writer writer, const std::string& key, const std::string& typed) {
  const std::string file = w.Path(kThings).toStdString();
  switch (writer) {
    case Writer::Window:
      w.Open(kThings);
      w.SetEditor((key + "Edit").c_str(), typed.c_str());
      w.Save();
      return {};
    case Writer::Table: {
      w.Open(kThings);
      w.form->OpenThingsTable();
      ThingsTableModel& model = w.form->ThingsTable()->Model();
      int keyColumn = -1;
      for (int column = 0; column < kTableColumnCount; ++column) {
        if (KeyOfTableColumn(column) == QString::fromStdString(key)) keyColumn = column;
      }
      model.setData(model.index(model.RowOfThing("sword"), keyColumn), QString::fromStdString(typed), Qt::EditRole);
      return {};
    }
    case Writer::Set: return Prt({"set", file, "sword", key, typed});
    case Writer::Update: return Prt({"update", file, "--thing", "sword", key + "=" + typed});
    case Writer::Import: {
      const QString table = w.Path("typed.json");
      QFile json(table);
      EXPECT_TRUE(json.open(QIODevice::WriteOnly));
      json.write(("[{\"Identifier\":\"sword\",\"" + key + "\":" + JsonString(typed) + "}]\n").c_str());
      json.close();
      return Prt({"import", file, table.toStdString()});
    }
  }
  return {};
}

TEST(TypedTextWriters, EveryWriterWritesATypedTextAsTypedAndReadsItBackAlike) {
  for (const TypedText& text : kTypedTexts) {
    std::string expected = Before();
    const std::string before = KeyLine(text.key, text.key == "Luck" ? "1" : "");
    expected.replace(expected.find(before), before.size(), KeyLine(text.key, text.typed));
    for (const Writer writer : kWriters) {
      SCOPED_TRACE(std::string(text.label) + ", " + NameOf(writer));
      WorkflowWindow w;
      w.WriteFile(kThings, Before());
      const ChildResult run = Write(w, writer, text.key, text.typed);
      EXPECT_FALSE(run.timedOut);
      EXPECT_EQ(w.FileBytes(kThings), expected) << run.err;

      ini::IniFile file(w.Path(kThings).toStdString());
      EXPECT_EQ(file.ReadString("sword", text.key, "(missing)"), text.readsAs);
      const ThingFindings findings = ExamineThing(file, "sword");
      EXPECT_EQ(findings.complete, text.complete);
      EXPECT_EQ(findings.firstMissingStat, text.complete ? "" : "Luck");
      if (writer == Writer::Set) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("does not read as a number") != std::string::npos, !text.complete)
            << "set warns of what the checks will find, no more: " << run.err;
      }
    }
  }
}

}  // namespace
}  // namespace tolvek::test
