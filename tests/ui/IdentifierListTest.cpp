// SPDX-License-Identifier: GPL-3.0-or-later
// The identifier list (ThingCombo): the things of the file in file order after an open, and
// exactly what the user's adds and deletes change afterwards; stores, outside changes and
// type-ahead leave the rows alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/ThingListModel.h"

namespace tolvek::test {
namespace {

// Runs a table of cases, each in a fresh window: the case's file is written and opened, its
// actions are run, and then the rows, the selection and the boxes shown are compared with what the
// case expects. The cases turn on one rule: an open fills the rows from the file, and afterwards
// only an add or a delete in the window alters them. Three further tests go past the table: a row
// whose section is gone from the disk, type-ahead from the keyboard, and the model's own match()
// compared with Qt's general one over many inputs.
constexpr const char* kThings = "things.prt";
const SectionText kOne{.identifier = "one", .name = "Первая", .id = 20001};
const SectionText kTwo{.identifier = "two", .name = "Вторая", .id = 20002};
const SectionText kThree{.identifier = "three", .name = "Третья", .id = 20003};
const std::string kThreeThings = Sections({kOne, kTwo, kThree});
const std::string kExists = "message: Такой идентификатор существует";
const std::string kInput = "input: Толвек: Введите идентификатор вещи (255)";
// The delete question names the thing.
std::string DeleteOf(const std::string& identifier) { return "question: Удаление: Удалить вещь «" + identifier + "»?"; }

// A null actions means that the rows are checked straight after the open. The boxes member is last
// and defaults to empty, so a case that expects no box leaves it out.
struct ListCase {
  const char* name;
  std::string file;
  std::function<void(WorkflowWindow&)> actions;  // after the file is opened
  std::vector<std::string> items;
  std::string selected;
  std::vector<std::string> boxes = {};  // shown by the actions
};

std::vector<ListCase> Cases() {
  // The two names differ in letter case alone and have ids of their own, so a list that merged
  // names regardless of case would show two rows here instead of three.
  const std::string duplicates =
      Sections({{.identifier = "Меч", .id = 20001}, kTwo, {.identifier = "МЕЧ", .id = 20003}});
  return {
      {"the open lists every section in file order and selects the last",
       kThreeThings,
       nullptr,
       {"one", "two", "three"},
       "three"},
      {"duplicates differing in letter case are both listed", duplicates, nullptr, {"Меч", "two", "МЕЧ"}, "МЕЧ"},
      {"a section of the empty name is not listed",
       Sections({kOne}) + "[]\r\nName=x\r\n" + Sections({kTwo}),
       nullptr,
       {"one", "two"},
       "two"},
      {"a name with a byte Windows-1251 leaves undefined",
       Sections({{.identifier = "a\u0098z", .id = 20004}, kOne}),
       nullptr,
       {"a\u0098z", "one"},
       "one"},
      {"an add appends and selects the new row",
       kThreeThings,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("Ёж")); },
       {"one", "two", "three", "Ёж"},
       "Ёж",
       {kInput}},
      {"an add of a listed name in other letter case is refused",
       duplicates,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("мЕч")); },
       {"Меч", "two", "МЕЧ"},
       "МЕЧ",
       {kInput, kExists}},
      {"a delete removes the selected row and selects the first",
       kThreeThings,
       [](WorkflowWindow& w) {
         // The open leaves "three" selected, and the delete acts on the selected row, so "two" has
         // to be picked first.
         w.Pick("two");
         w.Delete(true);
       },
       {"one", "three"},
       "one",
       {DeleteOf("two")}},
      {"a delete of one of duplicates keeps the other",
       duplicates,
       [](WorkflowWindow& w) { w.Delete(true); },
       {"Меч", "two"},
       "Меч",
       {DeleteOf("МЕЧ")}},
      {"adds and deletes in turn",
       kThreeThings,
       [](WorkflowWindow& w) {
         // The rows go from one, two, three to one, two, three, four; the delete of "one" leaves
         // two, three, four with "two" selected; "five" is appended; the delete of "three" leaves
         // two, four, five and selects the first row again.
         w.Add(QStringLiteral("four"));
         w.Pick("one");
         w.Delete(true);
         w.Add(QStringLiteral("five"));
         w.Pick("three");
         w.Delete(true);
       },
       {"two", "four", "five"},
       "two",
       {kInput, DeleteOf("one"), kInput, DeleteOf("three")}},
      {"a store changes no row",
       kThreeThings,
       [](WorkflowWindow& w) {
         // Leaving "three" after the edit is what stores it; the way back shows that neither the
         // store nor the load moved a row.
         w.SetEditor("NameEdit", "Третья (правка)");
         w.Pick("one");
         w.Pick("three");
       },
       {"one", "two", "three"},
       "three"},
      {"sections another program adds or removes are not listed until the file is opened again",
       kThreeThings,
       [](WorkflowWindow& w) {
         // The file now lacks "one" and has a new "four", yet the rows must still be the three
         // read at the open, and "one" can still be picked.
         w.WriteFile(kThings, Sections({kTwo, kThree, {.identifier = "four", .id = 20004}}));
         w.Pick("one");
       },
       {"one", "two", "three"},
       "one"},
      {"opening the file again lists it as it stands",
       kThreeThings,
       [](WorkflowWindow& w) {
         // The rows hold "four" from the add until the reopen. By then the file has been replaced
         // as a whole, so neither "four" nor "one" may be left over in the new list.
         w.Add(QStringLiteral("four"));
         w.Pick("one");
         w.WriteFile(kThings, Sections({kTwo, kThree, {.identifier = "five", .id = 20005}}));
         w.Open(kThings);
       },
       {"two", "three", "five"},
       "five",
       {kInput}},
  };
}

TEST(IdentifierList, HoldsTheFilesThingsAndWhatTheUsersAddsAndDeletesMade) {
  for (const ListCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    w.WriteFile(kThings, c.file);
    w.Open(kThings);
    // The first open has recorded its own file dialog; from here on the record holds what the
    // actions caused.
    w.boxes.shown.clear();
    if (c.actions) c.actions(w);
    // Dropped here so that the case which opens the file a second time need not list the dialog
    // among its boxes.
    std::erase(w.boxes.shown, std::string("file dialog"));  // of a reopen
    const Observed seen = w.Observe();
    EXPECT_EQ(seen.items, c.items);
    EXPECT_EQ(seen.selected, c.selected);
    EXPECT_EQ(w.boxes.shown, c.boxes);
    EXPECT_TRUE(w.boxes.errors.empty());
  }
}

TEST(IdentifierList, ARowWhoseSectionAnotherProgramRemovedLoadsAsANewThingAndLeavingItWritesNothing) {
  WorkflowWindow w;
  w.WriteFile(kThings, kThreeThings);
  w.Open(kThings);
  // The window has read three sections and is not told of this change; it meets it when the row
  // "one" is loaded.
  w.WriteFile(kThings, Sections({kTwo, kThree}));
  w.Pick("one");
  EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Новая вещь"));
  w.Pick("two");  // browsing: not added here, so not stored
  // Had leaving "one" stored the new thing shown in the editors, a section [one] would be back in
  // the file.
  EXPECT_EQ(w.FileBytes(kThings), Sections({kTwo, kThree}));
  w.Open(kThings);
  // The stale row goes with the reopen, not with the failed lookup of its section.
  EXPECT_EQ(w.Observe().items, (std::vector<std::string>{"two", "three"}));
}

TEST(IdentifierList, TypingAFirstLetterSelectsTheNextRowStartingWithItAndLoadsIt) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kOne, kTwo, kThree, {.identifier = "Тест", .name = "Т", .id = 20004}}));
  w.Open(kThings);
  QComboBox* list = w.ThingCombo();
  list->setFocus();
  struct Typed {
    QString text;
    const char* selected;
  };
  // The open selects the last row, "Тест", so "o" has to wrap round to reach "one". The Latin "T"
  // then finds "two" in spite of its case and stops there, before "three"; the Cyrillic "т" goes
  // on to "Тест" and must not be taken for the Latin letter.
  const Typed typed[] = {{QStringLiteral("o"), "one"}, {QStringLiteral("T"), "two"}, {QStringLiteral("т"), "Тест"}};
  for (const Typed& t : typed) {
    // Letters typed within the input interval join into one search text: "o" and "T" would look
    // for "oT", which no row starts with.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // each a search of its own
    // The letter travels in the event's text alone, so the Cyrillic one needs no keyboard layout.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t.text);
    QCoreApplication::sendEvent(list, &press);
    EXPECT_EQ(w.Observe().current, t.selected) << t.text.toStdString();
  }
}

// The rows' own search gives what the general one of Qt's item models gives, which makes a text of
// every row.
class GeneralSearch : public ThingListModel {
 public:
  using ThingListModel::ThingListModel;
  // The qualified call skips the virtual dispatch and runs Qt's implementation on the same rows,
  // so both searches return indexes of one model and can be compared directly.
  QModelIndexList General(const QModelIndex& start, const QVariant& value, int hits, Qt::MatchFlags flags) const {
    return QAbstractListModel::match(start, Qt::DisplayRole, value, hits, flags);
  }
};

TEST(IdentifierList, SearchesTheRowsAsQtsItemModelsDo) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({{.identifier = "Меч", .id = 1},
                                 {.identifier = "мечи", .id = 2},
                                 kOne,
                                 {.identifier = "ONE", .id = 3},
                                 {.identifier = "Ёж", .id = 4},
                                 {.identifier = "a\u0098", .id = 5},
                                 kTwo}));
  ThingStore store({[] { return 1; }, [](std::int32_t) { return std::optional<std::string>(); }, nullptr});
  GeneralSearch rows(store, nullptr);
  // The window serves here to write the file and give its path; the model under test reads the
  // file by itself.
  rows.OpenFile(w.Path(kThings).toStdString());
  // The searches below start as far down as row 6, which is a valid index only with seven rows.
  ASSERT_EQ(rows.rowCount(), 7);
  const Qt::MatchFlags startsWith = Qt::MatchStartsWith | Qt::MatchWrap;
  // With wrapping, a case-insensitive search for "one" from row 3 gives row 3 (ONE) and then row 2
  // (one); without it, the search ends at the last row and gives row 3 alone.
  const Qt::MatchFlags flagSets[] = {startsWith,
                                     Qt::MatchStartsWith,
                                     startsWith | Qt::MatchCaseSensitive,
                                     Qt::MatchExactly,
                                     Qt::MatchExactly | Qt::MatchCaseSensitive,
                                     Qt::MatchFixedString,
                                     Qt::MatchFixedString | Qt::MatchCaseSensitive};
  const char* const texts[] = {"м", "М", "меч", "МЕЧИ", "o", "one", "ё", "Ё", "a\u0098", "t", "x", ""};
  for (const Qt::MatchFlags flags : flagSets) {
    for (const char* text : texts) {
      // The first row, one in the middle and the last: from row 6 a search that does not wrap has
      // a single row to look at.
      for (const int from : {0, 3, 6}) {
        // One hit ends the search at the first match, -1 asks for all of them, so the order of the
        // results is compared too.
        for (const int hits : {1, -1}) {
          SCOPED_TRACE(std::string(text) + " from " + std::to_string(from) + " flags " + std::to_string(flags.toInt()) +
                       " hits " + std::to_string(hits));
          const QModelIndex start = rows.index(from);
          const QVariant value(QString::fromUtf8(text));
          EXPECT_EQ(rows.match(start, Qt::DisplayRole, value, hits, flags), rows.General(start, value, hits, flags));
        }
      }
    }
  }
}

}  // namespace
}  // namespace tolvek::test
