// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/MainWindow.h"

class QComboBox;
class QLineEdit;

namespace tolvek::test {

// Scripted boxes that also keep every box shown, of any kind, in the order shown:
// "message: <text>", "error: <text>", "question: <title>: <text>", "save?: <text>", "changed?: <text>",
// "catalogue?: <text>",
// "input: <title>: <prompt> (<limit>)", "file dialog", "picture dialog", "save dialog".
class LoggingBoxes : public ScriptedBoxes {
 public:
  std::vector<std::string> shown;

  void message(const QString& text) override;
  void error(const QString& text) override;
  bool question(const QString& title, const QString& text) override;
  Answer questionWithCancel(const QString& text) override;
  OutsideChangeAnswer outsideChangeQuestion(const QString& text) override;
  MissingCatalogueAnswer missingCatalogueQuestion(const QString& text) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt, int maxLength) override;
  std::optional<QString> openFileDialog(const FileDialogRequest& request) override;
  std::optional<QString> openPictureDialog(const FileDialogRequest& request) override;
  std::optional<QString> savePictureDialog(const FileDialogRequest& request) override;
};

// The catalogue of the workflow tests: types 5 "Оружие" (first) and 2 "Броня", and one stock
// picture of each, 501 and 201.
inline constexpr std::int32_t kWeapons = 5;
inline constexpr std::int32_t kArmour = 2;
inline constexpr std::int32_t kSwordPicture = 501;
inline constexpr std::int32_t kMailPicture = 201;

// A thing's section as the store writes it: Name, ID, Type, the 28 stats in stat order ("0"
// unless given), ImageID and, for a stock picture, ImageNum 0; for no picture ImageNum 1 and an
// empty Image0. Names in UTF-8, written in Windows-1251; lines end in CR LF.
struct SectionText {
  std::string identifier;
  std::string name = "Меч";
  std::int32_t id = 20001;
  std::int32_t type = kWeapons;
  std::vector<std::pair<std::string, std::string>> stats = {};  // key, value
  std::int32_t imageId = kSwordPicture;
  // Keys left out of the section, to make a thing incomplete.
  std::vector<std::string> without = {};
};
std::string Section(const SectionText& section);
std::string Sections(std::initializer_list<SectionText> sections);
std::string ToCp1251(const std::string& utf8);
// Types the text into the widget key by key as the user does, Cyrillic included.
void TypeKeys(QWidget* widget, const QString& text);

// What the window shows of the workflow.
struct Observed {
  std::string state;  // "No file", "No thing" or "Thing loaded"
  std::vector<std::string> items;
  std::string selected;  // "" when none is selected
  std::string current;   // CurrentThing, in UTF-8
  bool editorsEnabled = false;
  bool buttonsEnabled = false;
  friend bool operator==(const Observed&, const Observed&) = default;
};
std::ostream& operator<<(std::ostream& out, const Observed& observed);

// The real window, started as the program starts it, on a catalogue and things files in a
// folder of its own; the user's actions as the user makes them.
class WorkflowWindow {
 public:
  explicit WorkflowWindow(bool withCatalogue = true);
  // Puts a catalogue into the window's folder; its file name.
  using CatalogueMaker = std::function<std::string(const QString& where)>;
  // The window on a catalogue of the case's own.
  explicit WorkflowWindow(const CatalogueMaker& makeCatalogue);
  ~WorkflowWindow();

  QString Path(const char* fileName) const;
  void WriteFile(const char* fileName, const std::string& bytes) const;
  // Nothing when the file does not exist.
  std::optional<std::string> FileBytes(const char* fileName) const;

  // Chooses the file in the file box's dialog.
  void Open(const char* fileName);
  void CancelFileDialog();
  // Picks the identifier in ThingCombo as the user does.
  void Pick(const char* identifier);
  void SetEditor(const char* editorName, const char* utf8Text);
  void Add(std::optional<QString> typed);
  void Delete(bool yes);
  void Save();
  // A click on gallery tile i.
  void ClickTile(int i);

  // The workflow's state; fails the test where the invariants of the handlers do not hold.
  Observed Observe() const;

  // The window's controls by their object names.
  template <typename Control = QWidget>
  Control* Find(const char* name) const {
    return test::Find<Control>(*form, name);
  }
  QLineEdit* Editor(const char* editorName) const;
  QComboBox* ThingCombo() const;
  QComboBox* TypeCombo() const;
  FilenameEdit* FileBox() const;
  // Picks the type in TypeCombo as the user does.
  void PickType(std::int32_t typeId);

  LoggingBoxes boxes;
  QTemporaryDir folder;
  std::unique_ptr<MainWindow> form;
  std::int32_t noted = 0;  // for a case to keep a value seen on the way
};

// Writes the catalogue of the workflow tests into the folder; its file name.
std::string WriteWorkflowCatalogue(const QString& folder);

// Makes a folder read-only for this thread while it lives: the folder's write bits are taken
// off and, for root (whom permission bits do not stop), the thread's file-system user becomes
// nobody (65534). Fails the test when writing into the folder is still possible.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  QString folder_;
  int previousFsuid_ = -1;
};

}  // namespace tolvek::test
