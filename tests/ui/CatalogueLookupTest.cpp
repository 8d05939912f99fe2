// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window finds its catalogue: db.mdb in the current folder, else the db.mdb beside the
// first things file opened; the folders looked in when there is none; and the file box's dialog
// starting in the folder it was last accepted in, kept between runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "tests/support/SampleGifs.h"
#include "tests/support/TestData.h"
#include "tests/ui/ScriptedBoxes.h"
#include "tests/ui/UiSamples.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/DialogFolder.h"
#include "ui/FilenameEdit.h"
#include "ui/GalleryWidget.h"
#include "ui/MainWindow.h"
#include "ui/ProgramSettings.h"
#include "ui/desktop/CommandLine.h"

namespace tolvek::test {
namespace {

// Forgets the catalogue a case chose, so that the next case starts as a first start does.
class RememberCatalogueForTest {
 public:
  RememberCatalogueForTest() { Forget(); }
  ~RememberCatalogueForTest() { Forget(); }

 private:
  static void Forget() { ProgramSettings().remove(QStringLiteral("catalogue/chosen")); }
};

// A start from a folder of its own (the process's current folder while it lives), and a game
// folder elsewhere with things.prt, whose one thing is a weapon with stock picture 501.
class Start {
 public:
  Start() {
    EXPECT_TRUE(home_.isValid() && game_.isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(home_.path());
    WriteText(Game("things.prt"), Section({.identifier = "sword"}));
  }
  ~Start() { QDir::setCurrent(previous_); }

  QString Home(const char* name = nullptr) const { return name ? QDir(home_.path()).filePath(name) : home_.path(); }
  QString Game(const char* name = nullptr) const { return name ? QDir(game_.path()).filePath(name) : game_.path(); }

  static void WriteCatalogueAs(const QString& file, const char* weaponsName) {
    WriteCatalogue(file.toStdString(), {{kWeapons, weaponsName}, {kArmour, "Броня"}},
                   {{kSwordPicture, kWeapons, SolidGif(20, 20), 10, 10}});
  }
  static void WriteText(const QString& file, const std::string& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // The program's start: the window with the given catalogue, shown, then the command line's file.
  void Run(const std::string& catalogue, const QString& thingsFile, CatalogueReadOptions options = {}) {
    form = std::make_unique<MainWindow>(boxes, catalogue, options);
    form->AttachFormShow();
    form->show();
    OpenFromArguments(*form, boxes, thingsFile);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
  }
  QComboBox* Types() const { return form->findChild<QComboBox*>("TypeCombo"); }
  QString FirstType() const { return Types()->count() > 0 ? Types()->itemText(0) : QString(); }

  ScriptedBoxes boxes;
  std::unique_ptr<MainWindow> form;

 private:
  QTemporaryDir home_;
  QTemporaryDir game_;
  QString previous_;
};

TEST(CatalogueLookup, AStartAwayFromTheGameFolderReadsTheCatalogueBesideTheThingsFile) {
  Start start;
  Start::WriteCatalogueAs(start.Game("db.mdb"), "Оружие");
  start.Run("db.mdb", start.Game("things.prt"));
  EXPECT_TRUE(start.boxes.errors.empty()) << start.boxes.errors.front().toStdString();
  EXPECT_EQ(start.Types()->count(), 2);
  EXPECT_EQ(start.form->CurrentThing(), "sword");
  EXPECT_EQ(start.form->CurrentImageID(), kSwordPicture);
  EXPECT_EQ(start.form->Gallery().GalleryCount(), 1) << "the gallery of the thing's type";
}

TEST(CatalogueLookup, TheCurrentFoldersCatalogueComesFirstAndAChosenOneIsNeverReplaced) {
  const struct {
    const char* name;
    bool inCurrentFolder;  // a db.mdb whose weapons are "Текущая"
    bool besideTheFile;    // a db.mdb whose weapons are "Рядом"
    bool chosen;           // the window's catalogue is a file named on purpose, which is not there
    QString firstType;
    int errors;
  } cases[] = {
      {"both", true, true, false, "Текущая", 0},
      {"only the current folder's", true, false, false, "Текущая", 0},
      {"only the one beside the file", false, true, false, "Рядом", 0},
      {"a chosen catalogue that is missing", false, true, true, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start start;
    if (c.inCurrentFolder) Start::WriteCatalogueAs(start.Home("db.mdb"), "Текущая");
    if (c.besideTheFile) Start::WriteCatalogueAs(start.Game("db.mdb"), "Рядом");
    const std::string catalogue = c.chosen ? start.Home("chosen.mdb").toStdString() : std::string("db.mdb");
    start.Run(catalogue, start.Game("things.prt"));
    EXPECT_EQ(start.FirstType().toStdString(), c.firstType.toStdString());
    EXPECT_EQ(static_cast<int>(start.boxes.errors.size()), c.errors);
  }
}

// An Access 97 catalogue beside the things file whose header names 1252 over Windows-1251 text:
// the code page named on the command line holds for it too.
TEST(CatalogueLookup, TheCatalogueBesideTheThingsFileIsReadInTheCodePageNamed) {
  const struct {
    std::optional<unsigned> codePage;
    const char* firstType;
  } cases[] = {{std::nullopt, "Îðóæèå"}, {1251, "Оружие"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstType);
    Start start;
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Jet3Fixture("catalogue-jet3-cp1252hdr.mdb").string()),
                            start.Game("db.mdb")));
    CatalogueReadOptions options;
    options.codePage = c.codePage;
    start.Run("db.mdb", start.Game("things.prt"), options);
    EXPECT_TRUE(start.boxes.errors.empty()) << start.boxes.errors.front().toStdString();
    EXPECT_EQ(start.FirstType().toStdString(), c.firstType);
  }
}

TEST(CatalogueLookup, WhenThereIsNoneAnywhereOneQuestionNamesTheFoldersLookedIn) {
  Start start;
  start.boxes.missingCatalogueAnswers.push_back(MissingCatalogueAnswer::GoOn);
  start.Run("db.mdb", start.Game("things.prt"));
  EXPECT_TRUE(start.boxes.errors.empty());
  ASSERT_EQ(start.boxes.missingCatalogueQuestions.size(), 1u);
  const QString question = start.boxes.missingCatalogueQuestions.front();
  EXPECT_TRUE(question.startsWith("Каталог картинок db.mdb не найден.")) << question.toStdString();
  EXPECT_TRUE(question.contains(start.Home())) << question.toStdString();
  EXPECT_TRUE(question.contains(start.Game())) << question.toStdString();
  EXPECT_EQ(start.form->CurrentThing(), "sword") << "the file is open all the same";
  EXPECT_EQ(start.Types()->count(), 0);
}

TEST(CatalogueLookup, AStartWithoutAFileAsksAtOnceAndAFileOpenedLaterBringsItsCatalogue) {
  Start start;
  Start::WriteCatalogueAs(start.Game("db.mdb"), "Оружие");
  start.boxes.missingCatalogueAnswers.push_back(MissingCatalogueAnswer::GoOn);
  start.Run("db.mdb", QString());
  ASSERT_EQ(start.boxes.missingCatalogueQuestions.size(), 1u);
  EXPECT_TRUE(start.boxes.missingCatalogueQuestions.front().contains(start.Home()));
  EXPECT_EQ(start.Types()->count(), 0);

  start.boxes.fileAnswers.push_back(start.Game("things.prt"));
  start.form->findChild<FilenameEdit*>("FilenameEdit1")->OpenDialog();
  EXPECT_EQ(start.Types()->count(), 2);
  EXPECT_EQ(start.form->Gallery().GalleryCount(), 1);
  EXPECT_EQ(start.boxes.missingCatalogueQuestions.size(), 1u) << "asked once";
  EXPECT_TRUE(start.boxes.errors.empty());
}

// The first start from a folder without a catalogue: each way out of the question.
struct FirstStartCase {
  const char* what;
  MissingCatalogueAnswer answer;
  // What the dialog the answer opens is answered with: a file of the game folder, or none.
  const char* dialogAnswer;
  int types;
  const char* current;
  bool askedAtTheNextStart;
};

TEST(FirstStart, EachWayOutOfTheMissingCatalogueQuestionDoesWhatItSays) {
  const FirstStartCase cases[] = {
      {"open a things file", MissingCatalogueAnswer::OpenThingsFile, "things.prt", 2, "sword", true},
      {"choose a catalogue", MissingCatalogueAnswer::ChooseCatalogue, "kept.mdb", 2, "", false},
      {"choose none after all", MissingCatalogueAnswer::ChooseCatalogue, nullptr, 0, "", true},
      {"go on without one", MissingCatalogueAnswer::GoOn, nullptr, 0, "", true},
  };
  for (const FirstStartCase& c : cases) {
    SCOPED_TRACE(c.what);
    RememberCatalogueForTest forget;
    Start start;
    Start::WriteCatalogueAs(start.Game("db.mdb"), "Оружие");
    Start::WriteCatalogueAs(start.Game("kept.mdb"), "Оружие");
    start.boxes.missingCatalogueAnswers.push_back(c.answer);
    if (c.answer != MissingCatalogueAnswer::GoOn) {
      start.boxes.fileAnswers.push_back(c.dialogAnswer != nullptr ? std::optional(start.Game(c.dialogAnswer))
                                                                  : std::nullopt);
    }
    start.Run("db.mdb", QString());
    EXPECT_EQ(start.boxes.missingCatalogueQuestions.size(), 1u);
    EXPECT_TRUE(start.boxes.errors.empty());
    EXPECT_EQ(start.Types()->count(), c.types);
    EXPECT_EQ(start.form->CurrentThing(), c.current);
    if (c.answer == MissingCatalogueAnswer::ChooseCatalogue) {
      ASSERT_FALSE(start.boxes.fileRequests.empty());
      EXPECT_TRUE(start.boxes.fileRequests.back().fileMustExist);
      EXPECT_EQ(start.boxes.fileRequests.back().title, "Выберите каталог картинок");
    }

    // The next start from the same folder.
    ScriptedBoxes next;
    if (c.askedAtTheNextStart) next.missingCatalogueAnswers.push_back(MissingCatalogueAnswer::GoOn);
    MainWindow again(next, "db.mdb");
    again.AttachFormShow();
    again.show();
    again.FinishStartUp();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.missingCatalogueQuestions.size(), c.askedAtTheNextStart ? 1u : 0u);
    EXPECT_EQ(again.findChild<QComboBox*>("TypeCombo")->count(), c.askedAtTheNextStart ? 0 : 2);
  }
}

TEST(DialogFolder, TheFileDialogStartsWhereItWasLastAcceptedEvenInTheNextRun) {
  QTemporaryDir elsewhere;
  {
    WorkflowWindow first;
    first.WriteFile("things.prt", Section({.identifier = "sword"}));
    first.Open("things.prt");
    WorkflowWindow next;
    EXPECT_EQ(next.FileBox()->initialDir(), first.folder.path());
  }
  // The folder is gone: the dialog starts in the home folder, not in the program's.
  WorkflowWindow after;
  EXPECT_EQ(after.FileBox()->initialDir(), QDir::homePath());
  RememberDialogFolder(elsewhere.path());
  EXPECT_EQ(DialogStartFolder(QCoreApplication::applicationDirPath()), elsewhere.path());
}

TEST(DialogFolder, AProgramKeptBesideItsCatalogueStartsTheDialogInItsOwnFolder) {
  QTemporaryDir program;
  RememberDialogFolder(QDir(program.path()).filePath("gone"));
  EXPECT_EQ(DialogStartFolder(program.path()), QDir::homePath());
  Start::WriteCatalogueAs(QDir(program.path()).filePath("db.mdb"), "Оружие");
  EXPECT_EQ(DialogStartFolder(program.path()), program.path());
}

}  // namespace
}  // namespace tolvek::test
