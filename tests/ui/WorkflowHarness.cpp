// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WorkflowHarness.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <ostream>

#include "ini/Cp1251.h"
#include "tests/support/SampleGifs.h"
#include "tests/ui/UiSamples.h"
#include "ui/FilenameEdit.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/StatEditorsPanel.h"

namespace tolvek::test {
namespace {

// Written out here rather than taken from the stat table, so that a wrong table shows.
constexpr std::array<const char*, 28> kStatKeys = {
    "MinDamage",    "MaxDamage",  "Force",       "Dexterity",     "Reaction",       "Spite",          "Luck",
    "Constitution", "HandFight",  "Protection",  "Attack",        "Accuracy",       "PrShirk",        "PrLuck",
    "PrRespon",     "PrCritical", "AntiPrShirk", "AntiPrLuck",    "AntiPrRespon",   "AntiPrCritical", "ArmorHead",
    "ArmorBody",    "ArmorHands", "ArmorFoots",  "AntiHandFight", "AntiProtection", "AntiAttack",     "AntiAccuracy"};

// Qt text becomes UTF-8, so that it compares with the plain string literals of the tests, Cyrillic
// included.
std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

// As in the other overrides, the entry is added before the base class answers, so shown keeps the
// order in which the boxes were opened.
void LoggingBoxes::message(const QString& text) {
  shown.push_back("message: " + Utf8(text));
  ScriptedBoxes::message(text);
}

// Tests match the "error: " prefix literally, so a change to it must be made there too.
void LoggingBoxes::error(const QString& text) {
  shown.push_back("error: " + Utf8(text));
  ScriptedBoxes::error(text);
}

bool LoggingBoxes::question(const QString& title, const QString& text) {
  shown.push_back("question: " + Utf8(title) + ": " + Utf8(text));
  return ScriptedBoxes::question(title, text);
}

Answer LoggingBoxes::questionWithCancel(const QString& text) {
  shown.push_back("save?: " + Utf8(text));
  return ScriptedBoxes::questionWithCancel(text);
}

OutsideChangeAnswer LoggingBoxes::outsideChangeQuestion(const QString& text) {
  shown.push_back("changed?: " + Utf8(text));
  return ScriptedBoxes::outsideChangeQuestion(text);
}

MissingCatalogueAnswer LoggingBoxes::missingCatalogueQuestion(const QString& text) {
  shown.push_back("catalogue?: " + Utf8(text));
  return ScriptedBoxes::missingCatalogueQuestion(text);
}

// The length limit is part of the entry, so a wrong limit fails a comparison: title "A", prompt
// "B" and limit 20 give "input: A: B (20)".
std::optional<QString> LoggingBoxes::inputText(const QString& title, const QString& prompt, int maxLength) {
  shown.push_back("input: " + Utf8(title) + ": " + Utf8(prompt) + " (" + std::to_string(maxLength) + ")");
  return ScriptedBoxes::inputText(title, prompt, maxLength);
}

// The request is left out of the entry; a test that cares for its contents cannot see them in
// shown.
std::optional<QString> LoggingBoxes::openFileDialog(const FileDialogRequest& request) {
  shown.push_back("file dialog");
  return ScriptedBoxes::openFileDialog(request);
}

std::optional<QString> LoggingBoxes::openPictureDialog(const FileDialogRequest& request) {
  shown.push_back("picture dialog");
  return ScriptedBoxes::openPictureDialog(request);
}

std::optional<QString> LoggingBoxes::savePictureDialog(const FileDialogRequest& request) {
  shown.push_back("save dialog");
  return ScriptedBoxes::savePictureDialog(request);
}

// One press and release is sent per UTF-16 unit, so a character outside the basic plane would
// arrive as two halves.
void TypeKeys(QWidget* widget, const QString& text) {
  // QTest::keyClicks takes only ASCII; a key event carries any text.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Text that Cp1251 cannot hold fails the test, which then goes on with an empty string.
std::string ToCp1251(const std::string& utf8) {
  const std::optional<std::string> bytes = ini::Utf8ToCp1251(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or(std::string());
}

// Builds the bytes that tests compare with a saved file, so the order of the lines and the CRLF
// ends matter. The stats follow kStatKeys, whatever their order in s.stats.
std::string Section(const SectionText& s) {
  std::string text = "[" + ToCp1251(s.identifier) + "]\r\n";
  const auto line = [&](const std::string& key, const std::string& value) {
    if (std::find(s.without.begin(), s.without.end(), key) == s.without.end()) text += key + "=" + value + "\r\n";
  };
  line("Name", ToCp1251(s.name));
  line("ID", std::to_string(s.id));
  line("Type", std::to_string(s.type));
  for (const char* key : kStatKeys) {
    // A stat that is not given is written as 0. If a key is given twice the last value wins, and a
    // key not in kStatKeys is silently dropped.
    std::string value = "0";
    for (const auto& [statKey, statValue] : s.stats) {
      if (statKey == key) value = statValue;
    }
    line(key, value);
  }
  line("ImageID", std::to_string(s.imageId));
  // A thing with a catalogue picture has no pictures of its own, so the count is 0; without one it
  // gets a count of 1 and an empty Image0.
  if (s.imageId != 0) {
    line("ImageNum", "0");
  } else {
    line("ImageNum", "1");
    line("Image0", "");
  }
  return text;
}

std::string Sections(std::initializer_list<SectionText> sections) {
  std::string text;
  for (const SectionText& s : sections) text += Section(s);
  return text;
}

// GoogleTest prints both sides of a failed comparison of Observed through this.
std::ostream& operator<<(std::ostream& out, const Observed& o) {
  out << "{" << o.state << "; items";
  for (const std::string& item : o.items) out << " \"" << item << "\"";
  return out << "; selected \"" << o.selected << "\"; CurrentThing \"" << o.current << "\"; editors "
             << (o.editorsEnabled ? "on" : "off") << "; buttons " << (o.buttonsEnabled ? "on" : "off") << "}";
}

std::string WriteWorkflowCatalogue(const QString& folder) {
  const std::string catalogue = QDir(folder).filePath("db.sqlite").toStdString();
  WriteCatalogue(
      catalogue, {{kWeapons, "Оружие"}, {kArmour, "Броня"}},
      {{kSwordPicture, kWeapons, SolidGif(20, 20), 10, 10}, {kMailPicture, kArmour, SolidGif(30, 30, 2), 40, 10}});
  return catalogue;
}

// Without a catalogue the path is still handed over, but no file is made there.
WorkflowWindow::WorkflowWindow(bool withCatalogue)
    : WorkflowWindow(CatalogueMaker([withCatalogue](const QString& where) {
        return withCatalogue ? WriteWorkflowCatalogue(where) : QDir(where).filePath("db.sqlite").toStdString();
      })) {}

// The maker runs before the MainWindow constructor is entered, so whatever it puts in the folder
// is there when the window gets the path.
WorkflowWindow::WorkflowWindow(const CatalogueMaker& makeCatalogue) {
  EXPECT_TRUE(folder.isValid());
  form = std::make_unique<MainWindow>(boxes, makeCatalogue(folder.path()));
  form->AttachFormShow();
  form->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->FinishStartUp();
}

WorkflowWindow::~WorkflowWindow() = default;

QString WorkflowWindow::Path(const char* fileName) const { return QDir(folder.path()).filePath(fileName); }

// Opened without the Text flag, so CRLF and Cp1251 bytes reach the disk unchanged. The file is
// flushed and closed when it goes out of scope.
void WorkflowWindow::WriteFile(const char* fileName, const std::string& bytes) const {
  QFile file(Path(fileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Nothing means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> WorkflowWindow::FileBytes(const char* fileName) const {
  QFile file(Path(fileName));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

// The answer is queued first, because it must be waiting when the dialog asks for it.
void WorkflowWindow::Open(const char* fileName) {
  boxes.fileAnswers.push_back(Path(fileName));
  FileBox()->OpenDialog();
}

void WorkflowWindow::CancelFileDialog() {
  boxes.fileAnswers.push_back(std::nullopt);
  FileBox()->OpenDialog();
}

// Setting the index from code does not emit activated, which Qt keeps for a choice by the user, so
// it is emitted by hand. A failed assertion leaves only this helper; the calling test runs on.
void WorkflowWindow::Pick(const char* identifier) {
  QComboBox* list = ThingCombo();
  const int index = list->findText(QString::fromUtf8(identifier), Qt::MatchExactly);
  ASSERT_GE(index, 0) << identifier << " is not listed";
  list->setCurrentIndex(index);
  emit list->activated(index);
}

void WorkflowWindow::PickType(std::int32_t typeId) {
  QComboBox* list = TypeCombo();
  // Looks in the items' data for the id, not in the text they show.
  const int index = list->findData(typeId);
  ASSERT_GE(index, 0) << "type " << typeId << " is not listed";
  list->setCurrentIndex(index);
  emit list->activated(index);
}

QLineEdit* WorkflowWindow::Editor(const char* editorName) const { return Find<QLineEdit>(editorName); }
QComboBox* WorkflowWindow::ThingCombo() const { return Find<QComboBox>("ThingCombo"); }
QComboBox* WorkflowWindow::TypeCombo() const { return Find<QComboBox>("TypeCombo"); }
FilenameEdit* WorkflowWindow::FileBox() const { return Find<FilenameEdit>("FilenameEdit1"); }

void WorkflowWindow::SetEditor(const char* editorName, const char* utf8Text) {
  QLineEdit* edit = Editor(editorName);
  // setText works on a disabled editor too, so without this check a test could make an edit that
  // no user can.
  ASSERT_TRUE(edit->isEnabled()) << editorName << " is disabled";
  edit->setText(QString::fromUtf8(utf8Text));
}

// An empty optional stands for a cancelled input box. click() does nothing on a disabled button,
// and the answer would then stay queued for a later box.
void WorkflowWindow::Add(std::optional<QString> typed) {
  boxes.inputAnswers.push_back(std::move(typed));
  Find<QToolButton>("AddButton")->click();
}

void WorkflowWindow::Delete(bool yes) {
  boxes.questionAnswers.push_back(yes);
  Find<QToolButton>("DeleteButton")->click();
}

void WorkflowWindow::Save() { Find<QToolButton>("SaveButton")->click(); }

void WorkflowWindow::ClickTile(int i) {
  ASSERT_LT(i, form->Gallery().GalleryCount());
  GifAnimator* tile = form->Gallery().GalleryTiles().at(static_cast<std::size_t>(i));
  // The point is near the tile's top left corner, so even a tile of a few pixels is hit.
  QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(2, 2));
}

// Takes a snapshot for comparison and also checks rules that hold in every state, so a mere call
// can fail the test.
Observed WorkflowWindow::Observe() const {
  Observed o;
  const MainWindow& f = *form;
  const QComboBox* list = ThingCombo();
  for (int i = 0; i < list->count(); ++i) o.items.push_back(Utf8(list->itemText(i)));
  o.selected = Utf8(list->currentText());
  // The window keeps the identifier in Cp1251 while the list shows Unicode; both are brought to
  // UTF-8 to be compared below.
  o.current = ini::Cp1251ToUtf8(f.CurrentThing());
  o.buttonsEnabled = Find("AddButton")->isEnabled();
  EXPECT_EQ(Find("DeleteButton")->isEnabled(), o.buttonsEnabled);
  EXPECT_EQ(Find("SaveButton")->isEnabled(), o.buttonsEnabled);

  // The editor set, without the damage editors, which the type rule may switch on its own.
  std::vector<QWidget*> editors;
  for (const char* name : {"NameEdit", "TypeCombo", "SumStatesEdit", "LastStatesEdit", "ScrollBox1", "Image"}) {
    editors.push_back(Find(name));
  }
  // An editor is named after its key, "Force" giving "ForceEdit". With 26 of the 28 stats and the
  // six names above, 32 widgets must agree.
  for (std::size_t i = 0; i < kStatKeys.size(); ++i) {
    const std::string key = kStatKeys[i];
    if (key != "MinDamage" && key != "MaxDamage") editors.push_back(Editor((key + "Edit").c_str()));
  }
  // NameEdit speaks for the whole set, and the loop below holds the others to it.
  o.editorsEnabled = Find("NameEdit")->isEnabled();
  for (QWidget* w : editors) EXPECT_EQ(w->isEnabled(), o.editorsEnabled) << w->objectName().toStdString();

  const bool fileOpen = f.HasThingsFile();
  // The missing file is tested first, so "No thing" means that a file is open with nothing
  // selected.
  o.state = !fileOpen ? "No file" : f.CurrentThing().empty() ? "No thing" : "Thing loaded";
  EXPECT_EQ(f.CurrentThing().empty(), list->currentIndex() < 0) << "CurrentThing against the selection";
  EXPECT_EQ(o.current, o.selected) << "CurrentThing is the selected identifier";
  EXPECT_EQ(o.editorsEnabled, !f.CurrentThing().empty()) << "the editor set is on exactly while a thing is current";
  EXPECT_EQ(o.buttonsEnabled, fileOpen) << "the buttons are on exactly while a file is open";
  return o;
}

// Taking away the write bits is not enough for root, whom they do not stop, so root's file access
// is also switched to another user for this object's lifetime.
ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(folder) {
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::ExeOther);
  if (geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    previousFsuid_ = setfsuid(kNobody);
    // setfsuid reports no failure; it returns the previous id either way. A second call with -1,
    // which is no valid id, changes nothing and tells which id is now in force.
    if (static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) != kNobody) {
      ADD_FAILURE() << "could not take this thread's file-system user to 65534; the read-only case was not tried";
    }
  }
  // Tries a real write, so that a folder that stayed writable shows up as a failure here and not
  // as a misleading result later.
  QFile probe(QDir(folder_).filePath("probe-of-a-read-only-folder"));
  if (probe.open(QIODevice::WriteOnly)) {
    probe.remove();
    ADD_FAILURE() << "the folder is still writable; the read-only case was not tried";
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // The user must come back first: as 65534 the thread does not own the folder and could not
  // change its mode. A negative value means no switch was made, while 0 is root and has to be
  // restored.
  if (previousFsuid_ >= 0) setfsuid(static_cast<uid_t>(previousFsuid_));
  // The owner's write bit is needed again before the folder's contents can be removed. Group and
  // others get nothing back.
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace tolvek::test
