// SPDX-License-Identifier: GPL-3.0-or-later
// Under the Russian locale every box a failure opens speaks Russian: no English sentence of the
// core (a run of two or more Latin words) is left in it once the fixture's own data (its folder,
// file names and identifiers) is taken out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "tests/support/SampleGifs.h"
#include "tests/ui/EnglishIn.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/GifAnimator.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// Brings a window to one failure after another and reads the texts of the boxes it opened. Each
// row of the failure table has a function that builds the window, provokes the failure and hands
// the window back, so that the parametrised test can look through its recorded boxes. That test
// sets the default locale first, runs the function, and passes the box texts to EnglishIn(), which
// has a test of its own. A row also names a text that must turn up, so a failure that did not
// happen cannot pass as a box without English.
constexpr const char* kThings = "things.prt";

// A run ends at punctuation such as a colon, so the first text gives three. A Latin word alone,
// like GIF, Access or the heading Type, is no sentence, but a name with a double colon counts by
// itself. The entry "my shield" would be a run of two words if it were not listed as data.
TEST(EnglishIn, FindsAnEnglishSentenceOrACodeNameButNotDataOrAWordAlone) {
  const struct {
    const char* text;
    QStringList data;
    std::vector<std::string> english;
  } cases[] = {
      {"Unable to write to /data/a/things.prt: it cannot be opened for writing: Permission denied",
       {},
       {"Unable to write to", "it cannot be opened for writing", "Permission denied"}},
      {"Не удалось записать файл вещей «/data/my files/things.prt»: нет прав доступа.", {"/data/my files"}, {}},
      {"Не удалось записать файл вещей «/data/my files/things.prt».", {}, {}},
      {"Это не картинка GIF: неизвестная версия GIF.", {}, {}},
      {"это база Access 97, а каталог должен быть базой Access 2000–2003 или SQLite 3", {}, {}},
      {"Ячейка «shield», Тип: «Щиты» — не целое число", {}, {}},
      {"Ячейка «shield», Type: Щиты is not a whole number", {}, {"is not a whole number"}},
      {"Ячейка «my shield»", {"my shield"}, {}},
      {"std::bad_alloc.", {}, {"std::bad_alloc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(EnglishIn(QString::fromUtf8(c.text), c.data), c.english) << c.text;
}

// Holds the writers' lock of a file as another writer would.
class WriterHoldingTheLock {
 public:
  // The lock belongs to this open file description and not to the process. It therefore conflicts
  // with a lock the window asks for through its own descriptor, although both are in one process;
  // an ordinary POSIX record lock would not.
  explicit WriterHoldingTheLock(const std::string& fileName) : fd_(::open(fileName.c_str(), O_RDWR | O_CLOEXEC)) {
    // Start and length stay zero, which from SEEK_SET covers the whole file however long it grows.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    EXPECT_TRUE(fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &range) == 0) << fileName;
  }
  ~WriterHoldingTheLock() {
    // Closing the descriptor releases the lock. A copy of the object would close it a second time,
    // hence the deleted copying.
    if (fd_ >= 0) ::close(fd_);
  }
  WriterHoldingTheLock(const WriterHoldingTheLock&) = delete;
  WriterHoldingTheLock& operator=(const WriterHoldingTheLock&) = delete;

 private:
  int fd_;
};

// A write of the things file that runs out of memory.
ssize_t WriteWithoutMemory(int, const void*, std::size_t) { throw std::bad_alloc(); }

// The things most cases start from. The shield is written second, so it is the last row of the
// table, which the case of the long paste relies on.
const SectionText kSword{.identifier = "sword", .stats = {{"Force", "2"}}};
const SectionText kShield{.identifier = "shield", .name = "Щит", .id = 20002, .type = kArmour, .imageId = kMailPicture};

std::unique_ptr<WorkflowWindow> WindowOnThings() {
  auto w = std::make_unique<WorkflowWindow>();
  w->WriteFile(kThings, Sections({kSword, kShield}));
  w->Open(kThings);
  return w;
}

// The maker is given the folder, writes the bytes there as the catalogue and returns its path. The
// QFile is closed as the maker returns, so the bytes are on disk before the path is used. The
// lambda keeps its own copy of the bytes.
std::unique_ptr<WorkflowWindow> WindowOnCatalogue(const std::string& bytes) {
  return std::make_unique<WorkflowWindow>(WorkflowWindow::CatalogueMaker([bytes](const QString& where) {
    const std::string catalogue = QDir(where).filePath("db.sqlite").toStdString();
    QFile file(QString::fromStdString(catalogue));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return catalogue;
  }));
}

// The picture file chosen for the thing being edited, by a double click on its picture.
void ChoosePictureFile(WorkflowWindow& w, const QString& fileName) {
  // The answer has to be queued before the double click, since the click itself opens the dialog.
  w.boxes.pictureAnswers.push_back(fileName);
  QTest::mouseDClick(w.Find<GifAnimator>("Image"), Qt::LeftButton, {}, {30, 30});
}

void ChoosePicture(WorkflowWindow& w, const std::string& bytes) {
  w.WriteFile("picture.gif", bytes);
  ChoosePictureFile(w, w.Path("picture.gif"));
}

ThingsTableWindow& Table(WorkflowWindow& w) {
  w.form->OpenThingsTable();
  return *w.form->ThingsTable();
}

void SelectCell(ThingsTableWindow& table, const char* identifier, const char* key) {
  int column = 0;
  while (column < kTableColumnCount && KeyOfTableColumn(column) != QString::fromUtf8(key)) ++column;
  ThingsTableModel& model = table.Model();
  // The row and column are the model's, while the view shows the filter's rows, so the index is
  // mapped before it is used.
  const QModelIndex index = table.Filter().mapFromSource(model.index(model.RowOfThing(ToCp1251(identifier)), column));
  table.View().selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
  // Moves the current cell as well; NoUpdate keeps the selection made just above.
  table.View().selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void Import(WorkflowWindow& w, const std::string& table) {
  w.WriteFile("table.csv", table);
  ThingsTableWindow& window = Table(w);
  w.boxes.fileAnswers.push_back(w.Path("table.csv"));
  w.boxes.questionAnswers.push_back(true);
  Find<QPushButton>(window, "ImportButton")->click();
}

struct Failure {
  // Also the source of the test's name, so it must be unique and made of letters, digits and
  // spaces.
  const char* what;
  // Starts the window and brings it to the failure.
  std::function<std::unique_ptr<WorkflowWindow>()> run;
  // What one of the boxes must say: the failure was met.
  const char* told;
};

const Failure kFailures[] = {
    {"a things file that cannot be written",
     [] {
       auto w = WindowOnThings();
       w->SetEditor("ForceEdit", "9");
       // Declared after the window, so the guard ends as the lambda returns, while the window and
       // its folder live on in the caller.
       ReadOnlyFolder readOnly(w->folder.path());
       w->Save();
       return w;
     },
     "нет прав доступа"},
    {"a things file another writer holds",
     [] {
       auto w = WindowOnThings();
       w->SetEditor("ForceEdit", "9");
       WriterHoldingTheLock holder(w->Path(kThings).toStdString());
       // The short delay brings the progress box up soon, and the callback cancels the wait 50 ms
       // later from the event loop. The holder keeps the lock until after Save() has returned, so
       // the save cannot get through by waiting.
       w->boxes.progressDelayGiven = std::chrono::milliseconds(10);
       w->boxes.onProgress = [](std::function<void()> cancel) { QTimer::singleShot(50, std::move(cancel)); };
       w->Save();
       return w;
     },
     "Файл вещей занят"},
    {"a things file that is a folder",
     [] {
       auto w = WindowOnThings();
       QDir(w->folder.path()).mkdir("folder.prt");
       w->Open("folder.prt");
       return w;
     },
     "это папка, а не файл"},
    {"a things file whose picture is not a GIF",
     [] {
       auto w = std::make_unique<WorkflowWindow>();
       std::string section = Section({.identifier = "odd", .imageId = 0});
       // The nine characters replaced are "Image0=" and the line end, the empty picture that
       // imageId 0 gives. Were that line absent, find() would return npos and replace() would
       // throw.
       section.replace(section.find("Image0=\r\n"), 9, "Image0=4E4F5420412047494620\r\n");
       w->WriteFile(kThings, section);
       w->Open(kThings);
       return w;
     },
     "неизвестная версия GIF"},
    {"a damaged picture file",
     [] {
       auto w = WindowOnThings();
       ChoosePicture(*w, MakeCutGif(3));
       return w;
     },
     "повреждена после кадра 2"},
    {"a picture file too large to show",
     [] {
       auto w = WindowOnThings();
       // One side of 4097 is a single point over the limit of 4096; the other side is 1, so it is
       // the side and not the area that counts.
       ChoosePicture(*w, WithScreen(StripedGif(2, 2, 1), 4097, 1));
       return w;
     },
     "больше 4096×4096 точек"},
    {"a picture file that is a folder",
     [] {
       auto w = WindowOnThings();
       QDir(w->folder.path()).mkdir("folder.gif");
       ChoosePictureFile(*w, w->Path("folder.gif"));
       return w;
     },
     "это папка"},
    {"a picture saved into a folder that is not there",
     [] {
       auto w = WindowOnThings();
       w->boxes.saveAnswers.push_back(w->Path("no-such-folder/saved.gif"));
       w->Find<QAction>("SavePictureAction")->trigger();
       return w;
     },
     "его нельзя открыть для записи"},
    {"no catalogue", [] { return std::make_unique<WorkflowWindow>(false); }, "такого файла нет"},
    {"a damaged catalogue", [] { return WindowOnCatalogue("SQLite for"); }, "файл повреждён"},
    {"a catalogue that is no database", [] { return WindowOnCatalogue("type 5 Оружие\n"); }, "это не база Access"},
    {"a table cell the file cannot take",
     [] {
       auto w = WindowOnThings();
       ThingsTableWindow& table = Table(*w);
       SelectCell(table, "shield", "Type");
       table.FillSelection(QStringLiteral("Щиты"));
       return w;
     },
     "не целое число"},
    {"a paste longer than the rows below",
     [] {
       auto w = WindowOnThings();
       ThingsTableWindow& table = Table(*w);
       SelectCell(table, "shield", "Force");
       // Three values starting at the last row need two rows more than the table has.
       table.PasteBlock(QStringLiteral("1\n2\n3\n"));
       return w;
     },
     "Вставка не помещается"},
    {"an import of unknown columns and things",
     [] {
       auto w = WindowOnThings();
       Import(*w, "Identifier,Forse,Type\r\nswrod,1,x\r\n");
       return w;
     },
     "неизвестный столбец"},
    {"an import of a text that is no table",
     [] {
       auto w = WindowOnThings();
       Import(*w, "Identifier,Name\r\nsword,\"open\r\n");
       return w;
     },
     "не закрыта"},
    {"a table exported into a folder that is not there",
     [] {
       auto w = WindowOnThings();
       ThingsTableWindow& table = Table(*w);
       w->boxes.fileAnswers.push_back(w->Path("no-such-folder/table.csv"));
       Find<QPushButton>(table, "ExportButton")->click();
       return w;
     },
     "Не удалось записать файл"},
    {"memory that runs out while the thing is stored",
     [] {
       auto w = WindowOnThings();
       w->SetEditor("ForceEdit", "9");
       // Replaced after the edit and put back straight after the save, because the write call is
       // shared by the whole program and later tests write files too.
       ini::SetWriteCallForTests(WriteWithoutMemory);
       w->Save();
       ini::SetWriteCallForTests(nullptr);
       EXPECT_EQ(w->FileBytes(kThings), Sections({kSword, kShield})) << "the box says the file is unchanged";
       // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
       EXPECT_EQ(QDir(w->folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"db.sqlite", "things.prt"}))
           << "nothing half-written is left beside it";
       return w;
     },
     "не хватило памяти"},
};

// Found by GoogleTest through the namespace of Failure; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.what; }

class RussianBoxes : public ::testing::TestWithParam<Failure> {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  void TearDown() override { QLocale::setDefault(previous_); }

 private:
  // Takes the default locale when the fixture is constructed, which is before SetUp() changes it,
  // so TearDown() can restore it.
  QLocale previous_;
};

TEST_P(RussianBoxes, SayNoEnglishSentence) {
  const std::unique_ptr<WorkflowWindow> w = GetParam().run();
  QApplication::processEvents();
  // What the fixture itself names: its folder, its files and things, the table's headings.
  const QStringList data = {w->folder.path(), "things.prt", "db.sqlite", "sword", "shield", "swrod", "Forse"};
  std::vector<std::string> texts = w->boxes.shown;
  // Progress texts get a kind in front like the other records, so the loop below can split them in
  // the same way.
  for (const QString& progress : w->boxes.progressTexts) texts.push_back("progress: " + progress.toStdString());
  bool told = false;
  for (const std::string& shown : texts) {
    // The dialogs are logged by their kind alone.
    const auto colon = shown.find(": ");
    // An entry with no colon and space has no text to judge. Otherwise the first one ends the
    // kind, and later colons stay in the text.
    if (colon == std::string::npos) continue;
    const QString text = QString::fromStdString(shown.substr(colon + 2));
    told = told || text.contains(QString::fromUtf8(GetParam().told));
    EXPECT_EQ(EnglishIn(text, data), std::vector<std::string>{}) << shown;
  }
  EXPECT_TRUE(told) << "no box says \"" << GetParam().told << "\"; the boxes were:\n"
                    << ::testing::PrintToString(texts);
}

// Joins the words with capitals, since a test name may not hold spaces: "no catalogue" becomes
// NoCatalogue.
INSTANTIATE_TEST_SUITE_P(Failures, RussianBoxes, ::testing::ValuesIn(kFailures), [](const auto& named) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(named.param.what)) {
    if (c == ' ') {
      upper = true;
      continue;
    }
    // The cast to unsigned char is needed because toupper() is undefined for negative values.
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
});

}  // namespace
}  // namespace tolvek::test
