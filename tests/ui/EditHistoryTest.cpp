// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/ThingStore.h"
#include "ui/EditHistory.h"

namespace tolvek::test {
namespace {

// The history over a restorer that records what it was asked for, in order with the signals.
class EditHistoryTest : public ::testing::Test {
 protected:
  // The restorer and the signal's slot write to the same log, which is what lets the tests check
  // that the sections are restored before the windows are told.
  EditHistoryTest()
      : history([this](const std::vector<SectionState>& states, const std::vector<SectionState>&) {
          // Throws before anything is logged, so a failed restore leaves the log as it was.
          if (failing) throw std::runtime_error("Unable to write to things.prt");
          // A state without a text stands for a section that is not in the file and is logged as
          // "-".
          for (const SectionState& s : states) log.push_back("restore " + s.identifier + "=" + s.text.value_or("-"));
        }) {
    QObject::connect(&history, &EditHistory::sectionsRestored, [this](const std::vector<std::string>& ids) {
      std::string line = "refresh";
      for (const std::string& id : ids) line += " " + id;
      log.push_back(line);
    });
  }

  // An empty a gives a state with no text, that is, a missing section; b is kept as a text even
  // when empty.
  static std::vector<SectionState> States(const std::string& a, const std::string& b) {
    return {{"sword", a.empty() ? std::nullopt : std::optional<std::string>(a), 0}, {"shield", b, 1}};
  }

  // failing and log stand before history so that they are built first and destroyed last; the
  // restorer reaches both through this.
  bool failing = false;
  std::vector<std::string> log;
  EditHistory history;
};

TEST_F(EditHistoryTest, RecordingWritesNothingAndUndoAndRedoRestoreBeforeAndAfterThenTellTheWindows) {
  history.RecordStoredChange("Изменить", States("", "[shield]\r\nForce=1\r\n"), States("[sword]\r\n", "[shield]\r\n"));
  EXPECT_TRUE(log.empty()) << "the change is stored already";
  EXPECT_EQ(history.Stack().count(), 1);
  EXPECT_EQ(history.Stack().undoText(), "Изменить");

  history.Stack().undo();
  EXPECT_EQ(log, (std::vector<std::string>{"restore sword=-", "restore shield=[shield]\r\nForce=1\r\n",
                                           "refresh sword shield"}));
  log.clear();
  history.Stack().redo();
  EXPECT_EQ(log, (std::vector<std::string>{"restore sword=[sword]\r\n", "restore shield=[shield]\r\n",
                                           "refresh sword shield"}));
}

TEST_F(EditHistoryTest, ARestoreThatFailsLeavesTheHistoryWhereItWasAndTellsNoWindow) {
  history.RecordStoredChange("Изменить", States("[a]\r\n", "[b]\r\n"), States("[c]\r\n", "[d]\r\n"));
  failing = true;
  // The exception has to come out through undo() with the index still at 1, or the change would
  // count as undone while the file still held it.
  EXPECT_THROW(history.Stack().undo(), std::runtime_error);
  EXPECT_EQ(history.Stack().index(), 1) << "still to be undone";
  EXPECT_TRUE(log.empty());
  failing = false;
  // The same change can be undone once the restorer works again, which also sets up the failing
  // redo.
  history.Stack().undo();
  EXPECT_EQ(history.Stack().index(), 0);
  failing = true;
  EXPECT_THROW(history.Stack().redo(), std::runtime_error);
  EXPECT_EQ(history.Stack().index(), 0) << "still to be redone";
}

TEST_F(EditHistoryTest, ClearForgetsEveryChange) {
  history.RecordStoredChange("one", States("[a]\r\n", "[b]\r\n"), States("[c]\r\n", "[d]\r\n"));
  history.RecordStoredChange("two", States("[a]\r\n", "[b]\r\n"), States("[c]\r\n", "[d]\r\n"));
  // One undo leaves "one" to undo and "two" to redo, so Clear has something to forget in both
  // directions.
  history.Stack().undo();
  history.Clear();
  EXPECT_FALSE(history.Stack().canUndo());
  EXPECT_FALSE(history.Stack().canRedo());
  // Two restores and one refresh from the undo; Clear itself restores nothing and tells no one.
  EXPECT_TRUE(log.size() == 3u);
}

// Each change below keeps 102 bytes: "sword" and "shield" with a text of 20 bytes, before and after.
TEST_F(EditHistoryTest, TheOldestChangesAreForgottenOnceTheHistoryKeepsMoreThanItsBound) {
  // Passes its restores on to the fixture's history, whose restorer and signal fill the log, so an
  // undo here adds three entries.
  EditHistory bounded([this](const std::vector<SectionState>& states,
                             const std::vector<SectionState>& expected) { history.Restore(states, expected); },
                      nullptr, 250);
  // With 20 bytes of text one side holds (5 + 20) + (6 + 20) = 51 bytes, and before and after
  // together 102.
  const auto record = [&](char c, std::size_t length = 20) {
    const std::string text(length, c);
    bounded.RecordStoredChange(QString(c), States(text, text), States(text, text));
  };
  record('a');
  record('b');
  EXPECT_EQ(bounded.HeldBytes(), 204u);
  // Three changes would make 306 bytes, over the bound of 250, so the oldest goes and 204 remain.
  record('c');
  EXPECT_EQ(bounded.HeldBytes(), 204u) << "a is forgotten";
  // A forgotten change keeps its place in the stack and gives up only its texts, so count and
  // index do not shift.
  EXPECT_EQ(bounded.Stack().count(), 3);

  bounded.Undo();
  bounded.Undo();
  EXPECT_EQ(log.size(), 6u) << "c and b undone";
  EXPECT_FALSE(bounded.CanUndo());
  bounded.Undo();
  EXPECT_EQ(log.size(), 6u) << "a can no longer be undone";
  // The index stops at 1, just above the place of the forgotten a.
  EXPECT_EQ(bounded.Stack().index(), 1);
  bounded.Redo();
  EXPECT_EQ(log.back(), "refresh sword shield");
  // The last three entries belong to the latest step, so this one is its first restore. It names
  // b, because b was undone last and is redone first.
  EXPECT_EQ(log[log.size() - 3], "restore sword=" + std::string(20, 'b'));
  EXPECT_TRUE(bounded.CanUndo());

  // A change past the bound on its own is forgotten with everything before it.
  record('d', 200);
  // d alone holds 2 × ((5 + 200) + (6 + 200)) = 822 bytes, more than 250, so not even the newest
  // change is kept.
  EXPECT_EQ(bounded.HeldBytes(), 0u);
  EXPECT_FALSE(bounded.CanUndo());
  EXPECT_FALSE(bounded.CanRedo());
  record('e');
  EXPECT_EQ(bounded.HeldBytes(), 102u);
  bounded.Undo();
  EXPECT_EQ(log[log.size() - 3], "restore sword=" + std::string(20, 'e'));
  EXPECT_FALSE(bounded.CanUndo());
}

// EXPECT and not ASSERT, which cannot be used in a function that returns a value. A file that does
// not open is reported and then read as empty.
std::string Bytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll().toStdString();
}

// As the windows use it: capture, change, capture, record; the file walks back and forth.
TEST(EditHistoryOnAStoreTest, UndoAndRedoPutTheFileBackByteForByteAtEveryStep) {
  QTemporaryDir folder;
  const QString path = folder.filePath("things.prt");
  const std::string original = "; kept\r\n[a]\r\nName=A\r\nForce=1\r\n\r\n[b]\r\nName=B\r\n[c]\r\nName=C\r\n";
  {
    // The block closes the file, and so flushes it, before the store opens it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original.data(), static_cast<qint64>(original.size()));
  }
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 20001; };
  hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
  ThingStore store(hooks);
  store.OpenThingsFile(path.toStdString());
  store.ListThings();
  EditHistory history([&](const std::vector<SectionState>& states, const std::vector<SectionState>& expected) {
    store.RestoreSections(states, expected);
  });

  std::vector<std::string> states = {original};
  // Both captures take the same ids, so a section that the change adds or removes is in the list
  // on both sides, once with a text and once without. The before states must be taken ahead of
  // write(), which changes the file.
  const auto change = [&](const std::vector<std::string>& ids, const std::function<void()>& write) {
    std::vector<SectionState> before = store.CaptureSections(ids);
    write();
    history.RecordStoredChange("change", std::move(before), store.CaptureSections(ids));
    states.push_back(Bytes(path));
  };
  change({"a"}, [&] { store.EraseThing("a"); });
  // One step that adds a section and removes another: its undo must take "new" out and put b back
  // between its old neighbours.
  change({"b", "new"}, [&] {
    Thing thing;
    thing.Name = "New";
    store.StoreThing("new", thing);
    store.EraseThing("b");
  });
  change({"c"}, [&] {
    Thing thing;
    thing.Name = "C2";
    store.StoreThing("c", thing);
  });
  ASSERT_EQ(states.size(), 4u);
  // states[0] is the original and states[n] the file after change n, so three undos walk from
  // states[3] back to states[0].
  for (std::size_t step = states.size() - 1; step > 0; --step) {
    history.Stack().undo();
    EXPECT_EQ(Bytes(path), states[step - 1]) << "undone to step " << step - 1;
  }
  for (std::size_t step = 1; step < states.size(); ++step) {
    history.Stack().redo();
    EXPECT_EQ(Bytes(path), states[step]) << "redone to step " << step;
  }
}

}  // namespace
}  // namespace tolvek::test
