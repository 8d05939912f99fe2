// SPDX-License-Identifier: GPL-3.0-or-later
// The workflow's safeguards: unstored changes are not dropped without asking, deleted things stay
// deleted, identifiers and texts the file cannot hold are refused, a picture that does not decode
// is kept as it was, and a start without the catalogue leaves a usable window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "model/ThingList.h"
#include "tests/support/SampleGifs.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/DialogFolder.h"
#include "ui/FilenameEdit.h"
#include "ui/GifAnimator.h"
#include "ui/NewIdentifier.h"
#include "ui/StatEditorsPanel.h"
#include "ui/WindowsText.h"

namespace tolvek::test {
namespace {

// Checks what the window does with work that could be lost or damaged, mostly by driving a real
// MainWindow through WorkflowWindow. A typical test writes section text into the window's own
// folder, opens it through the scripted file dialog, acts as the user would, and then compares the
// boxes shown, the window's state and the exact bytes of the file. Answers have to be queued in
// the window's boxes before the action that raises the question. The rules for identifiers and for
// Windows-1251 text are checked by direct calls instead, without a window.
constexpr const char* kThings = "things.prt";
// Force is 2 here so that an edit can both leave the stored value and come back to it. Opening a
// file loads its last section, so the tests that edit this thing list it after kMail.
const SectionText kSword{.identifier = "sword", .name = "Меч", .id = 20001, .stats = {{"Force", "2"}}};
const SectionText kMail{
    .identifier = "mail", .name = "Кольчуга", .id = 20002, .type = kArmour, .imageId = kMailPicture};

// Types the text a character at a time, as a keyboard of any layout would.
void TypeText(QWidget* widget, const QString& text) {
  // Going by code points and not by QChar keeps a character outside the basic plane in one key
  // event, where UTF-16 would split it into two halves.
  for (const char32_t c : text.toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    // The key code says nothing about the character; the event's text carries it, so no keyboard
    // layout is involved.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    // sendEvent delivers at once, so the widget has handled the press before the next character is
    // sent and its text can be checked as soon as the function returns.
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QCoreApplication::sendEvent(widget, &release);
  }
}

// One way of touching the loaded sword. The flag says both whether the window must report unstored
// changes and whether closing must ask.
struct ChangeCase {
  const char* name;
  std::function<void(WorkflowWindow&)> change;
  bool changed;
};

TEST(UnstoredChanges, EveryEditorTheTypeAndThePictureCountAndARevertedEditDoesNot) {
  const ChangeCase cases[] = {
      {"nothing", [](WorkflowWindow&) {}, false},
      {"the name", [](WorkflowWindow& w) { w.SetEditor("NameEdit", "Меч короля"); }, true},
      {"a stat", [](WorkflowWindow& w) { w.SetEditor("AntiAccuracyEdit", "-1"); }, true},
      {"a damage stat", [](WorkflowWindow& w) { w.SetEditor("MaxDamageEdit", "9"); }, true},
      {"an edit put back",
       [](WorkflowWindow& w) {
         // The sword is stored with Force 2, so 2 to 3 to 2 ends where it began. A mere "something
         // was typed" flag would report a change here; comparing values does not.
         w.SetEditor("ForceEdit", "3");
         w.SetEditor("ForceEdit", "2");
       },
       false},
      {"the budget total, which is not the thing's", [](WorkflowWindow& w) { w.SetEditor("SumStatesEdit", "90"); },
       false},
      {"the type", [](WorkflowWindow& w) { w.PickType(kArmour); }, true},
      {"the type put back and the same stock picture clicked again",
       [](WorkflowWindow& w) {
         // The sword is a weapon with picture 501, and tile 0 of the weapons is that same picture,
         // so the three steps together end at the stored type and picture.
         w.PickType(kArmour);
         w.PickType(kWeapons);
         w.ClickTile(0);
       },
       false},
      {"a picture file",
       [](WorkflowWindow& w) {
         // The file must exist and its path must be queued before the double click, because the
         // picture dialog takes its answer from the queue.
         w.WriteFile("own.gif", SolidGif(12, 12));
         w.boxes.pictureAnswers.push_back(w.Path("own.gif"));
         w.form->ImageDblClick();
       },
       true},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    // The sword comes last and is therefore the thing loaded, which the edits above count on.
    w.WriteFile(kThings, Sections({kMail, kSword}));
    w.Open(kThings);
    c.change(w);
    EXPECT_EQ(w.form->HasUnstoredChanges(), c.changed);
    // An answer is queued just for the cases that should ask. No lets the close go on without
    // storing, so close() succeeds in both kinds of case and the number of questions tells them
    // apart.
    if (c.changed) w.boxes.cancellableAnswers.push_back(Answer::No);
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(w.boxes.cancellableQuestions.size(), c.changed ? 1u : 0u);
  }
}

// The thing starts with image ID 0 and the default type, weapons, so the first tile moves it from
// 0 to 501. The case above that clicks the tile of the picture already set is the counterpart.
TEST(UnstoredChanges, AStockPictureClickedIsAChange) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section({.identifier = "bare", .id = 20005, .imageId = 0}));
  w.Open(kThings);
  w.ClickTile(0);
  EXPECT_EQ(w.form->CurrentImageID(), kSwordPicture);
  EXPECT_TRUE(w.form->HasUnstoredChanges());
}

// Closing and storing are separate expectations: No closes without storing, while Cancel and a
// failed write do neither. A '%' in an expected box marks where the path of the things file goes.
struct CloseCase {
  const char* name;
  Answer answer;
  bool readOnly;
  bool closes;
  bool stored;
  std::vector<std::string> boxes;
};

TEST(UnstoredChanges, ClosingAsksYesStoresNoDropsCancelAndAFailedStoreKeepTheWindowOpen) {
  const std::string question = "save?: Сохранить изменения вещи «sword»?";
  const CloseCase cases[] = {
      {"Yes", Answer::Yes, false, true, true, {question}},
      {"No", Answer::No, false, true, false, {question}},
      {"Cancel", Answer::Cancel, false, false, false, {question}},
      {"Yes, but the file cannot be written",
       Answer::Yes,
       true,
       false,
       false,
       {question,
        "error: Не удалось записать файл вещей «%»: его нельзя открыть для записи (нет прав доступа). Файл не "
        "изменён."}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    const std::string original = Sections({kMail, kSword});
    w.WriteFile(kThings, original);
    w.Open(kThings);
    w.SetEditor("ForceEdit", "7");
    // Drops the file dialog that Open logged, so the list compared below holds just what close()
    // shows.
    w.boxes.shown.clear();
    w.boxes.cancellableAnswers.push_back(c.answer);
    bool closed = false;
    if (c.readOnly) {
      // The guard is confined to this block, so the folder is read-only during close() and no
      // longer when the file is read back.
      ReadOnlyFolder readOnly(w.folder.path());
      closed = w.form->close();
    } else {
      closed = w.form->close();
    }
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(w.form->isVisible(), !c.closes);
    std::vector<std::string> boxes = c.boxes;
    // The folder's path is known only at run time. Just the failing case has a second box, and its
    // text holds the '%'; without one, replace() would throw on the npos that find() returns.
    if (boxes.size() > 1) boxes[1].replace(boxes[1].find('%'), 1, w.Path(kThings).toStdString());
    EXPECT_EQ(w.boxes.shown, boxes);
    const SectionText stored{.identifier = "sword", .name = "Меч", .id = 20001, .stats = {{"Force", "7"}}};
    // Yes changes Force from 2 to 7 and leaves the mail's section as it was; in the other cases
    // the file must still match the original byte for byte.
    EXPECT_EQ(w.FileBytes(kThings), c.stored ? Sections({kMail, stored}) : original);
  }
}

TEST(UnstoredChanges, CancellingTheSwitchToAnotherFileKeepsTheOpenFileInTheFileBox) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kMail, kSword}));
  w.WriteFile("other.prt", Section({.identifier = "x", .id = 30001}));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "7");
  w.boxes.cancellableAnswers.push_back(Answer::Cancel);
  w.Open("other.prt");
  // Delivers posted events first, so a change to the file box that was put off until later would
  // also be seen by the checks.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(w.FileBox()->fileName(), w.Path(kThings));
  EXPECT_EQ(w.FileBox()->initialDir(), w.folder.path());
  EXPECT_EQ(w.Editor("ForceEdit")->text(), "7") << "the changes are still there";
  EXPECT_EQ(w.form->OpenFileName(), w.Path(kThings));
}

TEST(DeletedThings, StayDeletedWhenTheFileIsOpenedAgainAndTheirIdentifierStartsAfresh) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kSword, kMail}));
  w.Open(kThings);
  w.Pick("sword");
  w.Delete(true);
  w.Open(kThings);
  ASSERT_EQ(w.Observe().items, std::vector<std::string>{"mail"});
  // Letter case does not tell identifiers apart, so "SWORD" would be refused as existing if the
  // deleted "sword" were still listed. Its values must be a new thing's, not the old name "Меч"
  // and Force 2.
  w.Add(QStringLiteral("SWORD"));
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Новая вещь") << "a new thing, not the deleted one";
  EXPECT_EQ(w.Editor("ForceEdit")->text(), "0");
}

struct IdentifierCase {
  const char* typed;
  const char* refusal;  // nullptr: accepted
};

TEST(NewIdentifiers, OnlyThoseThatReadBackAsTheSameSectionNameAreAccepted) {
  const char* blank = "Идентификатор не может начинаться или кончаться пробелом";
  const char* brackets = "Идентификатор не может содержать символы [ ] =";
  const char* control = "Идентификатор не может содержать управляющие символы";
  const char* codePage = "Идентификатор не может содержать символы, которых нет в кодировке Windows-1251";
  // The ends are judged before the control characters: "\tsword" and "sword\r" get the blank
  // message, "a\nb" the control one. U+0098 counts as a control character although the text
  // conversion can carry it. The literal "a\x01" "b" is split because a \x escape takes every hex
  // digit that follows, so unsplit it would be the single character 0x1B.
  const IdentifierCase cases[] = {
      {"sword", nullptr},
      {"Меч короля", nullptr},
      {"ёлка-2", nullptr},
      {"€uro №1", nullptr},
      {"a b", nullptr},
      {" sword", blank},
      {"sword ", blank},
      {"   ", blank},
      {"\tsword", blank},
      {"sword\r", blank},
      {"[sword", brackets},
      {"sw]ord", brackets},
      {"a=b", brackets},
      {"a\x01"
       "b",
       control},
      {"a\nb", control},
      {"a\x7f", control},
      {"меч\u00981", control},
      {"日本", codePage},
      {"sword😀", codePage},
      {"ŝ", codePage},
  };
  for (const IdentifierCase& c : cases) {
    const std::optional<QString> refusal = IdentifierRefusal(QString::fromUtf8(c.typed));
    if (c.refusal == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << c.typed << ": " << refusal.value_or(QString()).toStdString();
    } else {
      // An identifier wrongly accepted turns into an empty text here, which equals none of the
      // messages, so the check fails instead of reading an empty optional.
      EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal)) << c.typed;
    }
  }
}

struct ListedCase {
  const char* listed;
  const char* typed;
  bool same;
};

TEST(NewIdentifiers, AreTheSameAsAListedOneWhenTheyDifferOnlyInLetterCase) {
  // Ё, Ў and Ґ lie outside the main А-Я run of Windows-1251, so adding a fixed offset to the byte
  // would not fold them. Blanks count as characters, and "ß" is not expanded to "ss".
  const ListedCase cases[] = {
      {"three", "THREE", true}, {"Ёлка", "ёЛКА", true}, {"Ўзор", "ўЗОР", true}, {"Ґанок", "ґАНОК", true},
      {"one", " one", false},   {"one", "one ", false}, {"Меч", "Мяч", false},  {"ss", "ß", false},
  };
  for (const ListedCase& c : cases) {
    EXPECT_EQ(IsListedIdentifier({QString::fromUtf8(c.listed)}, QString::fromUtf8(c.typed)), c.same)
        << c.listed << " / " << c.typed;
    ThingList listed;
    // The store's list holds Windows-1251 bytes, not QString, so the name is encoded first; both
    // forms of the list must give the same answer.
    listed.Assign({ToWindows1251(QString::fromUtf8(c.listed))});
    EXPECT_EQ(IsListedIdentifier(listed, QString::fromUtf8(c.typed)), c.same) << "the store's list: " << c.listed;
  }
}

TEST(EditorTexts, TakeOnlyCharactersThatWindows1251HoldsSoTheStoredBytesAreWhatWasTyped) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.Open(kThings);
  QLineEdit* name = w.Editor("NameEdit");
  name->clear();
  name->setFocus();
  // The two characters missing from Windows-1251 are dropped one by one, and the rest of the
  // typing, the euro and numero signs included, goes through.
  TypeText(name, QString::fromUtf8("Меч€日本 №5"));
  EXPECT_EQ(name->text(), QString::fromUtf8("Меч€ №5"));
  QLineEdit* force = w.Editor("ForceEdit");
  force->clear();
  // The middle character is an Arabic-Indic digit. Unicode calls it a digit, so a filter that
  // merely asked for digits would let it in; the result has to be 12.
  TypeText(force, QString::fromUtf8("1٣2"));
  EXPECT_EQ(force->text(), "12");
  w.Save();
  SectionText stored = kSword;
  stored.name = "Меч€ №5";
  stored.stats = {{"Force", "12"}};
  EXPECT_EQ(w.FileBytes(kThings), Section(stored));
}

TEST(EditorTexts, WindowsTextRoundTripsEveryByteAndRefusesWhatItCannotHold) {
  std::string everyByte;
  // Zero is left out, which leaves 255 bytes. Among them is 0x98, which Windows-1251 assigns to no
  // character but which still has to come back unchanged.
  for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  EXPECT_EQ(ToWindows1251(FromWindows1251(everyByte)), everyByte);
  EXPECT_THROW(ToWindows1251(QString::fromUtf8("日")), WindowsTextError);
  EXPECT_TRUE(FitsWindows1251(QString::fromUtf8("Ёё€№")));
  EXPECT_FALSE(FitsWindows1251(QString::fromUtf8("ŝ")));
}

TEST(StartWithoutCatalogue, ShowsTheErrorAndStillLeavesNoFileWithAWorkingFileBox) {
  WorkflowWindow w(false);
  // An assertion and not an expectation, because the next line reads element 0.
  ASSERT_EQ(w.boxes.shown.size(), 1u);
  // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
  // wording of the error open.
  EXPECT_EQ(w.boxes.shown[0].rfind("error: ", 0), 0u) << w.boxes.shown[0];
  EXPECT_EQ(w.Observe(), (Observed{"No file", {}, "", "", false, false}));
  EXPECT_EQ(w.TypeCombo()->count(), 0);
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Новая вещь");
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const QLineEdit* edit = w.form->StatEditors().Editor(i);
    EXPECT_EQ(edit->text(), "0") << edit->objectName().toStdString();
  }
  // The folder last accepted, else the home folder: not the folder of an installed program.
  EXPECT_EQ(w.FileBox()->initialDir(), DialogStartFolder(QCoreApplication::applicationDirPath()));
}

TEST(StartWithoutCatalogue, ThingsKeepTheTypeTheyWereReadWith) {
  WorkflowWindow w(false);
  // Neither type 12 nor type 4 is in TypeCombo, which is empty without a catalogue, so a store
  // that took the type from the combo would lose them.
  const std::string shields = Sections({{.identifier = "shield", .id = 20007, .type = 12, .imageId = 0},
                                        {.identifier = "ring", .id = 20008, .type = 4, .imageId = 0}});
  w.WriteFile(kThings, shields);
  w.boxes.shown.clear();
  w.Open(kThings);
  // The ring is last and so the one loaded. Picking the shield stores the ring with Force 1; the
  // shield's Force is then set to the 0 it already had, so its section must stay the same.
  w.SetEditor("ForceEdit", "1");
  w.Pick("shield");
  w.SetEditor("ForceEdit", "0");
  w.Save();
  EXPECT_EQ(w.boxes.shown, std::vector<std::string>{"file dialog"}) << "no error on loading or storing";
  EXPECT_EQ(w.FileBytes(kThings),
            Sections({{.identifier = "shield", .id = 20007, .type = 12, .imageId = 0},
                      {.identifier = "ring", .id = 20008, .type = 4, .stats = {{"Force", "1"}}, .imageId = 0}}));
}

TEST(UndecodablePictures, AreReportedOnLoadAndStoredBackUnchanged) {
  WorkflowWindow w;
  std::string section = Section({.identifier = "odd", .id = 20009, .imageId = 0});
  // Nine is the length of "Image0=" with its CR LF. The key is there and empty because the thing
  // was written with image ID 0.
  section.replace(section.find("Image0=\r\n"), 9, "Image0=4E4F5420412047494620\r\n");  // "NOT A GIF "
  w.WriteFile(kThings, section);
  w.Open(kThings);
  EXPECT_EQ(w.boxes.shown,
            (std::vector<std::string>{"file dialog", "error: Это не картинка GIF: неизвестная версия GIF."}));
  EXPECT_EQ(w.Observe().state, "Thing loaded");
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Меч") << "everything else was loaded";
  // The picture that failed to decode must not count as removed by the user, or closing would ask
  // about a change nobody made.
  EXPECT_FALSE(w.form->HasUnstoredChanges());
  w.Save();
  EXPECT_EQ(w.FileBytes(kThings), section);
}

}  // namespace
}  // namespace tolvek::test
