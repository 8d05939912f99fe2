// SPDX-License-Identifier: GPL-3.0-or-later
// The states of the editing workflow, one table of events driven through the window's handlers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"

namespace tolvek::test {
namespace {

// Runs the editing workflow as a table, in which each row names the files on disk, the steps to a
// starting state, one event, and what must be seen afterwards. The loop at the end gives every row
// a new window, performs the steps, empties the box log, fires the event, and compares the
// window's state, the boxes and the file bytes. A row queues the answers its boxes need before the
// action that shows them, and the loop checks that none is left over. Rows are independent, so
// their order carries no meaning.
constexpr const char* kThings = "things.prt";
constexpr const char* kOther = "other.prt";

// The three things differ in name and ID, and in type, picture or Force, so a section stored under
// the wrong thing shows in the file bytes.
const SectionText kOne{.identifier = "one", .name = "Первая", .id = 20001};
const SectionText kTwo{.identifier = "two", .name = "Вторая", .id = 20002, .type = kArmour, .imageId = kMailPicture};
// Last in the file and therefore the thing loaded on opening. Its Force of 2 differs from the 9
// the rows type in.
const SectionText kThree{.identifier = "three", .name = "Третья", .id = 20003, .stats = {{"Force", "2"}}};
// Has to stay below the three things: constants at namespace scope in one source file are
// initialised from top to bottom.
const std::string kThreeThings = Sections({kOne, kTwo, kThree});
// Sections without some keys, which a store of the thing would add.
const std::string kIncomplete = Sections({{.identifier = "one", .id = 20001, .without = {"Force", "ImageNum"}},
                                          {.identifier = "two", .id = 20002, .imageId = 0, .without = {"Image0"}}});

// Works on its own copy, so the shared constants stay as they are. The stats are replaced, not
// merged: With(kThree, {{"Force", "9"}}) has Force 9 in place of 2, and a stat not passed goes
// back to "0".
SectionText With(SectionText s, std::vector<std::pair<std::string, std::string>> stats) {
  s.stats = std::move(stats);
  return s;
}

// A new thing as its first store writes it: a new thing's values under the fresh ID it got.
std::string NewThingSection(const char* identifier, std::int32_t id) {
  // The type is left at the default, weapons, the first in the test catalogue; the stats stay at
  // "0" and image ID 0 means no picture.
  return Section({.identifier = identifier, .name = "Новая вещь", .id = id, .imageId = 0});
}

// Has to differ from the empty string, which stands for a file that exists with no bytes, as after
// the only thing is deleted. The leading control character keeps it unlike the section text the
// rows use.
const std::string kNoFileYet = "\x01(no such file)";

// An empty `before` means that the event starts from the window as it first appears. Boxes shown
// during `before` are not part of `boxes`.
struct WorkflowCase {
  const char* name;
  std::map<std::string, std::string> files;     // written before the window opens anything
  std::function<void(WorkflowWindow&)> before;  // brings the window to the state the event starts from
  std::function<void(WorkflowWindow&)> event;
  Observed after;
  std::vector<std::string> boxes;  // every box the event shows, in order; %things% is its path
  // The bytes of each file after the event; kNoFileYet: the file does not exist. A function of the
  // window where the bytes hold a fresh ID.
  std::function<std::map<std::string, std::string>(WorkflowWindow&)> filesAfter;
};

// Wraps fixed contents in the form that filesAfter needs. The lambda holds its own copy of the
// map, since the argument is gone by the time the test calls it.
std::function<std::map<std::string, std::string>(WorkflowWindow&)> Files(std::map<std::string, std::string> files) {
  return [files](WorkflowWindow&) { return files; };
}

const Observed kNoFile{"No file", {}, "", "", false, false};
// Differs from kNoFile in the buttons as well as the state: with a file name chosen they work even
// without a thing, so that Add can create the first one.
const Observed kNoThing{"No thing", {}, "", "", false, true};
Observed Loaded(std::vector<std::string> items, std::string selected) {
  // The identifier goes in twice, as the selection in the list and as the current thing, so a row
  // fails when the two drift apart. It is copied both times; moving it into the first would leave
  // the second unspecified.
  return {"Thing loaded", std::move(items), selected, selected, true, true};
}
const std::vector<std::string> kOneTwoThree = {"one", "two", "three"};

// The question names the selected thing; with none selected it asks as it always did.
std::string DeleteQuestion(const std::string& identifier) {
  return "question: Удаление: Удалить вещь «" + identifier + "»?";
}
const std::string kDeleteQuestionWithoutThing = "question: Удаление: Вы действительно хотите удалить эту вещь?";
// The 255 is the length limit passed to the input box, which the log prints after the prompt.
const std::string kInput = "input: Толвек: Введите идентификатор вещи (255)";
const std::string kSaveThree = "save?: Сохранить изменения вещи «three»?";

// The shared lambdas are copied into the rows, so nothing in the returned table refers to this
// function's locals.
std::vector<WorkflowCase> Cases() {
  const auto openThings = [](WorkflowWindow& w) { w.Open(kThings); };
  // Leaves "three" loaded with an unstored Force of 9 over the stored 2, so the file bytes show
  // whether an event stored or dropped the edit. In the Delete row the edit goes with the thing,
  // and no save question is expected.
  const auto openAndEditThree = [](WorkflowWindow& w) {
    w.Open(kThings);
    w.SetEditor("ForceEdit", "9");
  };
  const std::string other = Section({.identifier = "x", .name = "Икс", .id = 30001});
  return {
      {"first show", {}, nullptr, [](WorkflowWindow&) {}, kNoFile, {}, Files({{kThings, kNoFileYet}})},
      {"a file with three sections opens on the third",
       {{kThings, kThreeThings}},
       nullptr,
       openThings,
       Loaded(kOneTwoThree, "three"),
       {"file dialog"},
       Files({{kThings, kThreeThings}})},
      {"a name that does not exist gives No thing",
       {},
       nullptr,
       openThings,
       kNoThing,
       {"file dialog"},
       Files({{kThings, kNoFileYet}})},
      {"a file without sections gives No thing",
       {{kThings, "; nothing here\r\n"}},
       nullptr,
       openThings,
       kNoThing,
       {"file dialog"},
       Files({{kThings, "; nothing here\r\n"}})},
      {"cancelling the dialog changes nothing, not even with unstored changes",
       {{kThings, kThreeThings}},
       openAndEditThree,
       [](WorkflowWindow& w) { w.CancelFileDialog(); },
       Loaded(kOneTwoThree, "three"),
       {"file dialog"},
       Files({{kThings, kThreeThings}})},
      {"another file without unstored changes asks nothing",
       {{kThings, kThreeThings}, {kOther, other}},
       openThings,
       [](WorkflowWindow& w) { w.Open(kOther); },
       Loaded({"x"}, "x"),
       {"file dialog"},
       Files({{kThings, kThreeThings}, {kOther, other}})},
      {"another file with unstored changes, Yes: they are stored and flushed first",
       {{kThings, kThreeThings}, {kOther, other}},
       openAndEditThree,
       [](WorkflowWindow& w) {
         // Queued before Open because the question comes up inside it. Yes has to put Force 9 into
         // the first file, not into the one being opened.
         w.boxes.cancellableAnswers.push_back(Answer::Yes);
         w.Open(kOther);
       },
       Loaded({"x"}, "x"),
       {"file dialog", kSaveThree},
       Files({{kThings, Sections({kOne, kTwo, With(kThree, {{"Force", "9"}})})}, {kOther, other}})},
      {"another file with unstored changes, No: they are dropped, in neither file",
       {{kThings, kThreeThings}, {kOther, other}},
       openAndEditThree,
       [](WorkflowWindow& w) {
         // With No the first file keeps Force 2 and the second stays as written, so the edit must
         // turn up in neither.
         w.boxes.cancellableAnswers.push_back(Answer::No);
         w.Open(kOther);
       },
       Loaded({"x"}, "x"),
       {"file dialog", kSaveThree},
       Files({{kThings, kThreeThings}, {kOther, other}})},
      {"another file with unstored changes, Cancel: the open file stays",
       {{kThings, kThreeThings}, {kOther, other}},
       openAndEditThree,
       [](WorkflowWindow& w) {
         // The dialog has already returned the other file when Cancel is given, yet the state must
         // still be that of the first file with "three" loaded.
         w.boxes.cancellableAnswers.push_back(Answer::Cancel);
         w.Open(kOther);
       },
       Loaded(kOneTwoThree, "three"),
       {"file dialog", kSaveThree},
       Files({{kThings, kThreeThings}, {kOther, other}})},
      {"picking another identifier stores the one left",
       {{kThings, kThreeThings}},
       openAndEditThree,
       [](WorkflowWindow& w) { w.Pick("one"); },
       Loaded(kOneTwoThree, "one"),
       {},
       Files({{kThings, Sections({kOne, kTwo, With(kThree, {{"Force", "9"}})})}})},
      {"picking the current identifier stores it and loads it again",
       {{kThings, kThreeThings}},
       openAndEditThree,
       [](WorkflowWindow& w) { w.Pick("three"); },
       Loaded(kOneTwoThree, "three"),
       {},
       Files({{kThings, Sections({kOne, kTwo, With(kThree, {{"Force", "9"}})})}})},
      {"Add, a new identifier: listed last and loaded, not yet written",
       {{kThings, kThreeThings}},
       openAndEditThree,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("new")); },
       Loaded({"one", "two", "three", "new"}, "new"),
       {kInput},
       Files({{kThings, Sections({kOne, kTwo, With(kThree, {{"Force", "9"}})})}})},
      {"Add in No thing",
       {},
       openThings,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("first")); },
       Loaded({"first"}, "first"),
       {kInput},
       Files({{kThings, kNoFileYet}})},
      {"a new thing is written by the next save",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) {
         // Add alone writes nothing, as the row for a new identifier shows; the section appears at
         // the end of the file with this Save.
         w.Add(QStringLiteral("new"));
         w.Save();
       },
       Loaded({"one", "two", "three", "new"}, "new"),
       {kInput},
       [](WorkflowWindow& w) {
         // The fresh ID is not known in advance, so the expected bytes are built after the event.
         // The new thing is still loaded then, which makes the current ID its own.
         return std::map<std::string, std::string>{
             {kThings, kThreeThings + NewThingSection("new", w.form->CurrentThingID())}};
       }},
      {"a new thing is written when the user moves on",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) {
         w.Add(QStringLiteral("new"));
         // Must be read between Add and Pick: once "two" is loaded, the current ID is 20002 and
         // the new thing's ID can no longer be asked for.
         w.noted = w.form->CurrentThingID();
         w.Pick("two");
       },
       Loaded({"one", "two", "three", "new"}, "two"),
       {kInput},
       [](WorkflowWindow& w) {
         // Uses the ID kept during the event. The new section is expected although Save was never
         // called, because moving to another thing stores the one left.
         return std::map<std::string, std::string>{{kThings, kThreeThings + NewThingSection("new", w.noted)}};
       }},
      {"Add, an identifier listed in another case",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("ThReE")); },
       Loaded(kOneTwoThree, "three"),
       {kInput, "message: Такой идентификатор существует"},
       Files({{kThings, kThreeThings}})},
      {"Add, a Cyrillic identifier listed in another case",
       {{kThings, Section({.identifier = "Ёлка", .id = 20009})}},
       openThings,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("ёЛКА")); },
       Loaded({"Ёлка"}, "Ёлка"),
       {kInput, "message: Такой идентификатор существует"},
       Files({{kThings, Section({.identifier = "Ёлка", .id = 20009})}})},
      {"Add, a leading blank is refused",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) { w.Add(QStringLiteral(" one")); },
       Loaded(kOneTwoThree, "three"),
       {kInput, "message: Идентификатор не может начинаться или кончаться пробелом"},
       Files({{kThings, kThreeThings}})},
      {"Add, a bracket is refused",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) { w.Add(QStringLiteral("a]b")); },
       Loaded(kOneTwoThree, "three"),
       {kInput, "message: Идентификатор не может содержать символы [ ] ="},
       Files({{kThings, kThreeThings}})},
      {"Add, Cancel gives the empty identifier",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) { w.Add(std::nullopt); },
       Loaded(kOneTwoThree, "three"),
       {kInput, "message: Идентификатор не введён"},
       Files({{kThings, kThreeThings}})},
      {"Delete, Yes: the first thing is loaded and the section erased",
       {{kThings, kThreeThings}},
       openAndEditThree,
       [](WorkflowWindow& w) { w.Delete(true); },
       Loaded({"one", "two"}, "one"),
       {DeleteQuestion("three")},
       Files({{kThings, Sections({kOne, kTwo})}})},
      {"Delete of the only thing gives No thing",
       {{kThings, Section(kOne)}},
       openThings,
       [](WorkflowWindow& w) { w.Delete(true); },
       kNoThing,
       {DeleteQuestion("one")},
       Files({{kThings, ""}})},
      {"Delete in No thing asks and removes nothing",
       {{kThings, ""}},
       openThings,
       [](WorkflowWindow& w) { w.Delete(true); },
       kNoThing,
       {kDeleteQuestionWithoutThing},
       Files({{kThings, ""}})},
      {"Delete, No changes nothing",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) { w.Delete(false); },
       Loaded(kOneTwoThree, "three"),
       {DeleteQuestion("three")},
       Files({{kThings, kThreeThings}})},
      {"Save in No thing stores nothing and shows no message",
       {},
       openThings,
       [](WorkflowWindow& w) { w.Save(); },
       kNoThing,
       {},
       Files({{kThings, kNoFileYet}})},
      {"Save stores the editors' values exactly",
       {{kThings, kThreeThings}},
       openThings,
       [](WorkflowWindow& w) {
         // The comma has to survive in the stored name, and the minus is accepted without a
         // message. Positive values are what draws complaints: in the next row AntiPrLuck 3 and
         // AntiAttack 1 give one message each. There the section without Force must also come out
         // of the save still lacking it.
         w.SetEditor("NameEdit", "Третья, острая");
         w.SetEditor("AntiAccuracyEdit", "-4");
         w.Save();
       },
       Loaded(kOneTwoThree, "three"),
       {},
       Files({{kThings, Sections({kOne,
                                  kTwo,
                                  {.identifier = "three",
                                   .name = "Третья, острая",
                                   .id = 20003,
                                   .stats = {{"Force", "2"}, {"AntiAccuracy", "-4"}}}})}})},
      {"Save with faulty things: one message each, in list order",
       {{kThings, Sections({{.identifier = "a", .name = "Без силы", .id = 20011, .without = {"Force"}},
                            {.identifier = "b", .id = 20012, .stats = {{"AntiPrLuck", "3"}, {"AntiAttack", "1"}}}})}},
       openThings,
       [](WorkflowWindow& w) { w.Save(); },
       Loaded({"a", "b"}, "b"),
       {"message: Ошибка в параметрах вещи \"Без силы\"", "message: АнтиОбереги не отрицательны. Проверьте пожалуйста.",
        "message: АнтиНавыки не отрицательны. Проверьте пожалуйста."},
       Files({{kThings,
               Sections({{.identifier = "a", .name = "Без силы", .id = 20011, .without = {"Force"}},
                         {.identifier = "b", .id = 20012, .stats = {{"AntiPrLuck", "3"}, {"AntiAttack", "1"}}}})}})},
      {"a file that cannot be written: the error box, and the thing being left stays selected",
       {{kThings, kThreeThings}},
       openAndEditThree,
       [](WorkflowWindow& w) {
         // Lives until the lambda ends, so the store that Pick triggers for "three" runs into the
         // read-only folder. The failed store must stop the switch, which is why "three" and not
         // "two" is expected as selected.
         ReadOnlyFolder readOnly(w.folder.path());
         w.Pick("two");
       },
       Loaded(kOneTwoThree, "three"),
       {"error: Не удалось записать файл вещей «%things%»: его нельзя открыть для записи (нет прав доступа). Файл не "
        "изменён."},
       Files({{kThings, kThreeThings}})},
      {"browsing stores nothing that was not edited, not even the keys a section lacks",
       {{kThings, kIncomplete}},
       openThings,
       [](WorkflowWindow& w) {
         // The file opens on "two", so these picks leave "two", leave "one", and then pick the
         // thing already loaded, which takes the store-and-reload way. With no edit made, not one
         // of them may fill in the missing Force, ImageNum or Image0.
         w.Pick("one");
         w.Pick("two");
         w.Pick("two");
       },
       Loaded({"one", "two"}, "two"),
       {},
       Files({{kThings, kIncomplete}})},
  };
}

TEST(WorkflowStates, EveryEventLeavesTheStateListsEditorsButtonsBoxesAndFilesItShould) {
  for (const WorkflowCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A window for each row brings its own temporary folder and empty answer queues, so nothing
    // carries over from the row before.
    WorkflowWindow w;
    // The files have to be on disk before `before` runs, since most of those steps open one of
    // them.
    for (const auto& [name, bytes] : c.files) w.WriteFile(name.c_str(), bytes);
    // Some rows pass nullptr here, and calling an empty std::function would throw.
    if (c.before) c.before(w);
    // Forgets what the start and the `before` steps showed, such as the file dialog of opening, so
    // that the list below holds the event's boxes alone.
    w.boxes.shown.clear();

    c.event(w);

    // Observe also fails the test by itself when the handlers' invariants do not hold, so this
    // line checks more than the comparison.
    EXPECT_EQ(w.Observe(), c.after);
    std::vector<std::string> boxes = c.boxes;
    for (std::string& box : boxes) {
      if (const auto at = box.find("%things%"); at != std::string::npos) {
        // Eight is the length of "%things%". The path can be filled in only now because the
        // temporary folder is created with the window, and the change is made to a copy since the
        // row is const.
        box.replace(at, 8, w.Path(kThings).toStdString());
      }
    }
    EXPECT_EQ(w.boxes.shown, boxes);
    // Called after the event, because some rows build the expected bytes from an ID handed out
    // during it. Just the files named in the row are compared.
    for (const auto& [name, bytes] : c.filesAfter(w)) {
      const std::optional<std::string> actual = w.FileBytes(name.c_str());
      // The marker is tested for first, as it asks for the absence of the file and is never
      // compared as contents.
      if (bytes == kNoFileYet) {
        EXPECT_FALSE(actual.has_value()) << name << " exists";
      } else {
        // A missing file gives an empty optional, which equals no string, so it fails here even
        // where the expected contents are "".
        EXPECT_EQ(actual, bytes) << name;
      }
    }
    EXPECT_TRUE(w.boxes.questionAnswers.empty() && w.boxes.cancellableAnswers.empty() && w.boxes.inputAnswers.empty() &&
                w.boxes.fileAnswers.empty())
        << "a box the case prepared an answer for was not shown";
  }
}

}  // namespace
}  // namespace tolvek::test
