// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the command-line tool write one things file at the same time: the window keeps
// storing its things while tolvek-prt sets keys of other things in a loop, and at the end every
// write of both is in the file.
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ini/IniFile.h"
#include "tests/support/RunProgram.h"
#include "tests/ui/WorkflowHarness.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";
constexpr int kToolSets = 40;
constexpr int kLeastWindowStores = 20;
constexpr const char* kToolSections[] = {"tool0", "tool1", "tool2"};

// The tool's set number i: section, key and value.
std::string ToolSection(int i) { return kToolSections[i % 3]; }
std::string ToolKey(int i) { return "K" + std::to_string(i); }
std::string ToolValue(int i) { return "v" + std::to_string(i * 7); }

// A shell loop of the tool's sets, one process each, as a script of the user's would run them.
const char* const kSetLoop = R"sh(prt=$1; file=$2; count=$3; i=0
while [ "$i" -lt "$count" ]; do
  "$prt" set "$file" "tool$((i % 3))" "K$i" "v$((i * 7))" || { echo "set $i failed"; exit 1; }
  i=$((i + 1))
done)sh";

TEST(WindowAndTools, WritingOneFileAtOnceLoseNoWriteOfEither) {
  WorkflowWindow w;
  std::string file = Sections({{.identifier = "sword", .id = 20001}, {.identifier = "mail", .id = 20002}});
  for (const char* section : kToolSections) file += std::string("[") + section + "]\r\n";
  w.WriteFile(kThings, file);
  w.Open(kThings);

  // The tool's loop runs beside the window, which goes on storing on this thread meanwhile.
  std::atomic<bool> toolEnded = false;
  ChildResult tool;
  std::thread toolRunner([&] {
    tool = RunProgram({"/bin/sh", "-c", kSetLoop, "set-loop", TOLVEK_PRT_PROGRAM, w.Path(kThings).toStdString(),
                       std::to_string(kToolSets)},
                      ChildOptions().WithTimeLimit(std::chrono::seconds(60)));
    toolEnded = true;
  });

  ini::IniFile reader(w.Path(kThings).toStdString());
  int stores = 0;
  std::map<std::string, std::string> lastStored;
  std::vector<std::string> lost;
  while (stores < kLeastWindowStores || !toolEnded) {
    const std::string thing = w.form->CurrentThing();
    const std::string force = std::to_string(100 + stores);
    w.SetEditor("ForceEdit", force.c_str());
    w.Pick(thing == "sword" ? "mail" : "sword");
    ++stores;
    lastStored[thing] = force;
    if (reader.ReadString(thing, "Force", "") != force) lost.push_back(thing + " Force=" + force);
    // A pause between stores, as a user's edits have: back to back, the window's stores keep the
    // lock so busy that the tool's sets wait for seconds (the lock is not handed out in turn).
    QTest::qWait(15);
  }
  toolRunner.join();
  EXPECT_TRUE(tool.Exited(0)) << "the tool's loop: " << tool.out << tool.err;
  EXPECT_EQ(lost, std::vector<std::string>{}) << "stores of the window not in the file right after them";
  EXPECT_EQ(w.boxes.shown, std::vector<std::string>{"file dialog"}) << "no error and no question on the way";

  w.form.reset();
  for (const auto& [thing, force] : lastStored) EXPECT_EQ(reader.ReadString(thing, "Force", ""), force) << thing;
  for (int i = 0; i < kToolSets; ++i) {
    EXPECT_EQ(reader.ReadString(ToolSection(i), ToolKey(i), "<lost>"), ToolValue(i)) << "set " << i;
  }
}

}  // namespace
}  // namespace tolvek::test
