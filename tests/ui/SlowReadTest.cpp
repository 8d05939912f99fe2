// SPDX-License-Identifier: GPL-3.0-or-later
// The window while a catalogue read takes long: beside this program stands a Jet helper that never
// answers. The handler that reads waits while the window goes on painting and takes no input; after
// the progress delay the progress box shows, and its Cancel fails the read as a failed read would
// fail, and really ends it: the helper is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/BackgroundWork.h"
#include "ui/GalleryWidget.h"
#include "ui/ProgressBox.h"
#include "ui/QtBoxes.h"
#include "ui/table/ThingThumbnails.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// The start of a Jet 4 file: enough for the catalogue to hand it to the helper.
std::string JetHeader() {
  std::string bytes("\x00\x01\x00\x00Standard Jet DB\x00", 20);
  bytes += std::string("\x01\x00\x00\x00", 4);
  bytes.resize(8192, '\0');
  return bytes;
}

void WriteBytes(const QString& file, const std::string& bytes) {
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The helpers started for the catalogue, as the stand-in notes them.
std::vector<pid_t> Readers(const std::string& catalogue) {
  QFile file(QString::fromStdString(catalogue + ".readers"));
  std::vector<pid_t> pids;
  if (!file.open(QIODevice::ReadOnly)) return pids;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.trimmed().isEmpty()) pids.push_back(static_cast<pid_t>(line.trimmed().toInt()));
  }
  return pids;
}

bool AllEnded(const std::vector<pid_t>& pids) {
  for (const pid_t pid : pids) {
    if (::kill(pid, 0) == 0 || errno != ESRCH) return false;
  }
  return true;
}

// What one slow read went through, seen from timers and the progress box while it ran.
struct DuringTheRead {
  QElapsedTimer clock;
  qint64 boxShownAfterMs = -1;
  int paintsBeforeCancel = 0;
  bool inputBoxAsked = false;
  bool stillVisibleAfterClose = false;
};

// Counts the window's paints.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) { window->installEventFilter(this); }
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Runs action (a handler that reads the hanging catalogue) while the window is asked to repaint
// every 20 ms; once the progress box shows, the user tries the Add button and to close the window,
// and 200 ms later presses Cancel.
DuringTheRead CancelTheRead(WorkflowWindow& w, const std::function<void()>& action) {
  DuringTheRead seen;
  PaintCounter counter(w.form.get());
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, w.form.get(), [&] { w.form->update(); });
  repaint.start(20);
  w.boxes.onProgress = [&](std::function<void()> cancel) {
    seen.boxShownAfterMs = seen.clock.elapsed();
    QTimer::singleShot(100, w.form.get(), [&] {
      QTest::mouseClick(w.Find<QToolButton>("AddButton"), Qt::LeftButton);
      w.form->close();
      seen.stillVisibleAfterClose = w.form->isVisible();
    });
    QTimer::singleShot(200, w.form.get(), [&seen, &counter, cancel] {
      seen.paintsBeforeCancel = counter.paints;
      cancel();
    });
  };
  seen.clock.start();
  action();
  w.boxes.onProgress = nullptr;
  seen.inputBoxAsked = !w.boxes.inputAnswers.empty();
  return seen;
}

// A window whose catalogue is an SQLite file of the usual two types until the case makes it a Jet
// file whose helper hangs.
struct SlowWindow {
  std::string catalogue;  // before the window, which makes it
  WorkflowWindow w{[this](const QString& where) {
    catalogue = WriteWorkflowCatalogue(where);
    return catalogue;
  }};

  void MakeCatalogueHang() { WriteBytes(QString::fromStdString(catalogue), JetHeader()); }
};

TEST(SlowRead, AFastReadShowsNoBox) {
  SlowWindow s;
  s.w.WriteFile("things.prt", Section({.identifier = "sword"}));
  s.w.Open("things.prt");
  s.w.PickType(kArmour);
  EXPECT_TRUE(s.w.boxes.progressTexts.empty());
  EXPECT_EQ(s.w.form->Gallery().GalleryCount(), 1);
}

// Each case: the handler that reads, and what the window must show after the read was cancelled.
TEST(SlowRead, CancelEndsTheReadAsItsFailureWouldWhileTheWindowPaints) {
  const struct {
    const char* what;
    int reads;  // progress boxes, one per read
    std::function<void(SlowWindow&)> before;
    std::function<void(SlowWindow&)> action;
    std::function<void(SlowWindow&)> after;
  } cases[] = {
      {"a type change: no message, the gallery as it was", 1,
       [](SlowWindow& s) {
         s.w.WriteFile("things.prt", Section({.identifier = "sword"}));
         s.w.Open("things.prt");
       },
       [](SlowWindow& s) { s.w.PickType(kArmour); },
       [](SlowWindow& s) {
         EXPECT_TRUE(s.w.boxes.errors.empty());
         EXPECT_EQ(s.w.form->Gallery().GalleryCount(), 1) << "the sword's gallery stays";
         EXPECT_EQ(s.w.Observe().state, "Thing loaded");
       }},
      {"loading a thing: both reads fail silently, the thing keeps its ImageID", 2,
       [](SlowWindow& s) {
         s.w.WriteFile("things.prt", Sections({{.identifier = "sword"},
                                               {.identifier = "mail", .type = kArmour, .imageId = kMailPicture}}));
         s.w.Open("things.prt");
         s.w.Pick("sword");
       },
       [](SlowWindow& s) { s.w.Pick("mail"); },
       [](SlowWindow& s) {
         EXPECT_TRUE(s.w.boxes.errors.empty());
         EXPECT_EQ(s.w.Observe().state, "Thing loaded");
         EXPECT_EQ(s.w.form->CurrentThing(), "mail");
         EXPECT_EQ(s.w.form->CurrentImageID(), kMailPicture);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlowWindow s;
    c.before(s);
    s.MakeCatalogueHang();
    const DuringTheRead seen = CancelTheRead(s.w, [&] { c.action(s); });
    const qint64 tookMs = seen.clock.elapsed();
    EXPECT_EQ(s.w.boxes.progressTexts.size(), static_cast<std::size_t>(c.reads));
    for (const QString& text : s.w.boxes.progressTexts) EXPECT_EQ(text, "Чтение каталога…");
    EXPECT_GE(seen.boxShownAfterMs, 300) << "the box waits for the progress delay";
    EXPECT_LT(tookMs, c.reads * 5000) << "Cancel ends the read, not the helper's time limit";
    EXPECT_GE(seen.paintsBeforeCancel, 5) << "the window paints while it waits";
    EXPECT_FALSE(seen.inputBoxAsked) << "a click on Add during the read reaches no handler";
    EXPECT_TRUE(seen.stillVisibleAfterClose) << "the window is not closed during the read";
    c.after(s);
    const std::vector<pid_t> readers = Readers(s.catalogue);
    EXPECT_EQ(readers.size(), static_cast<std::size_t>(c.reads));
    EXPECT_TRUE(QTest::qWaitFor([&] { return AllEnded(readers); }, 5000)) << "the hung helpers are killed";
  }
}

TEST(SlowRead, TheStartUpReadRunsOnceTheWindowIsUpAndItsCancelIsTheStartUpError) {
  std::string catalogue;
  int paints = 0;
  qint64 boxAfterMs = -1;
  QElapsedTimer clock;
  // The window made by hand, as the program makes it: the read starts from the event loop.
  QTemporaryDir folder;
  catalogue = QDir(folder.path()).filePath("db.mdb").toStdString();
  WriteBytes(QString::fromStdString(catalogue), JetHeader());
  LoggingBoxes logging;
  LoggingBoxes* boxes = &logging;
  MainWindow form(*boxes, catalogue);
  PaintCounter counter(&form);
  boxes->onProgress = [&](std::function<void()> cancel) {
    boxAfterMs = clock.elapsed();
    QTimer::singleShot(200, &form, [&, cancel] {
      paints = counter.paints;
      cancel();
    });
  };
  form.AttachFormShow();
  clock.start();
  form.show();
  EXPECT_TRUE(boxes->progressTexts.empty()) << "show() returns before the catalogue is read";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes->errors.empty(); }, 10000));
  EXPECT_GE(boxAfterMs, 300);
  EXPECT_GE(paints, 1) << "the window painted before the read ended";
  EXPECT_EQ(boxes->shown, std::vector<std::string>{"error: Не удалось прочитать каталог картинок «" + catalogue +
                                                   "»: чтение отменено."});
  // The rest of start-up ran: the editors cleared and off, the type list empty.
  EXPECT_FALSE(form.findChild<QWidget*>("NameEdit")->isEnabled());
  EXPECT_EQ(form.findChild<QComboBox*>("TypeCombo")->count(), 0);
  const std::vector<pid_t> readers = Readers(catalogue);
  EXPECT_EQ(readers.size(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return AllEnded(readers); }, 5000));
}

// The box the user sees takes the user's clicks while the window takes none.
TEST(SlowRead, TheRealProgressBoxTakesTheClickOnItsCancel) {
  QTemporaryDir folder;
  const std::string catalogue = QDir(folder.path()).filePath("db.mdb").toStdString();
  WriteBytes(QString::fromStdString(catalogue), JetHeader());
  struct Boxes : QtBoxes {
    std::vector<QString> errors;
    void error(const QString& text) override { errors.push_back(text); }
  } boxes;
  MainWindow form(boxes, catalogue);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QString title, text;
  bool modal = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &form, [&] {
    auto* box = qobject_cast<ProgressBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll.stop();
    title = box->windowTitle();
    text = box->findChild<QLabel*>("ProgressText")->text();
    modal = box->windowModality() == Qt::ApplicationModal;
    auto* cancel = box->findChild<QPushButton*>("CancelButton");
    EXPECT_EQ(cancel->text(), "Отмена");
    EXPECT_EQ(cancel->geometry(), ProgressBox::kCancelPlace);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  poll.start(20);
  auto* types = form.findChild<QComboBox*>("TypeCombo");
  types->addItem("Броня", kArmour);
  types->setCurrentIndex(0);
  QElapsedTimer clock;
  clock.start();
  form.TypeComboChange();
  EXPECT_LT(clock.elapsed(), 5000) << "the click on Cancel ended the read";
  EXPECT_EQ(title, QStringLiteral("Толвек"));
  EXPECT_EQ(text, "Чтение каталога…");
  EXPECT_TRUE(modal);
  EXPECT_TRUE(boxes.errors.empty()) << "a type change fails silently";
  const std::vector<pid_t> readers = Readers(catalogue);
  EXPECT_EQ(readers.size(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return AllEnded(readers); }, 5000));
}

// The end of the application while a read of the pool hangs: the read is told to stop, which kills
// the helper, and is waited for, so that no thread outlives the application.
TEST(SlowRead, TheEndOfTheApplicationEndsAHungReadAndWaitsForIt) {
  QTemporaryDir folder;
  const std::string catalogue = QDir(folder.path()).filePath("db.mdb").toStdString();
  WriteBytes(QString::fromStdString(catalogue), JetHeader());
  auto failed = std::make_shared<std::atomic<bool>>(false);
  BackgroundWork::Queue([catalogue, failed](std::stop_token stop) {
    try {
      (void)Catalogue(catalogue).WithCancel(std::move(stop)).PictureByID(kMailPicture);
    } catch (const CatalogueError&) {
      *failed = true;
    }
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Readers(catalogue).empty(); }, 5000));
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(BackgroundWork::StopAll());
  EXPECT_LT(clock.elapsed(), BackgroundWork::kEndWait.count()) << "the read ended well within the wait";
  EXPECT_TRUE(*failed) << "the read failed, cancelled";
  EXPECT_EQ(BackgroundWork::Unfinished(), 0);
  const std::vector<pid_t> readers = Readers(catalogue);
  EXPECT_TRUE(QTest::qWaitFor([&] { return AllEnded(readers); }, 5000)) << "the hung helper is killed";
}

// The things table's picture column reads its stock pictures off the window's thread: while the
// read hangs the table paints placeholders, the event loop runs and takes input, and closing the
// table and the window waits for nothing and leaves no helper running.
TEST(SlowRead, TheThingsTablePaintsAndClosesWhileItsPictureReadHangs) {
  SlowWindow s;
  s.w.WriteFile("things.prt",
                Sections({{.identifier = "sword"}, {.identifier = "mail", .type = kArmour, .imageId = kMailPicture}}));
  s.w.Open("things.prt");
  s.MakeCatalogueHang();
  s.w.form->OpenThingsTable();
  ThingsTableWindow* table = s.w.form->ThingsTable();
  ASSERT_NE(table, nullptr);
  table->View().scrollTo(table->Filter().index(0, kTablePictureColumn));

  QElapsedTimer clock;
  clock.start();
  (void)table->grab();  // paints the cells in sight, the pictures' among them
  EXPECT_LT(clock.elapsed(), 5000) << "the paint does not wait for the catalogue";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Readers(s.catalogue).empty(); }, 5000)) << "the picture read started";
  for (const char* identifier : {"sword", "mail"}) {
    const QModelIndex cell = table->Model().index(table->Model().RowOfThing(identifier), kTablePictureColumn);
    EXPECT_EQ(cell.data(Qt::DecorationRole).value<QPixmap>().cacheKey(), ThingThumbnails::Placeholder().cacheKey())
        << identifier;
  }
  bool fired = false;
  QTimer::singleShot(0, table, [&] { fired = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 1000)) << "the event loop runs during the read";
  QTest::keyClicks(table->findChild<QLineEdit*>("FilterEdit"), "mail");
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->Filter().rowCount() == 1; }, 1000)) << "the table takes input";
  const std::vector<pid_t> readers = Readers(s.catalogue);
  EXPECT_EQ(readers.size(), 1u) << "one picture read at a time";
  EXPECT_FALSE(AllEnded(readers)) << "the read was still under way";

  clock.restart();
  table->close();
  s.w.form->close();
  s.w.form.reset();
  EXPECT_LT(clock.elapsed(), 5000) << "closing waits for no read";
  EXPECT_TRUE(QTest::qWaitFor([&] { return AllEnded(Readers(s.catalogue)); }, 5000)) << "the hung helper is killed";
  EXPECT_TRUE(QTest::qWaitFor([] { return BackgroundWork::Unfinished() == 0; }, 5000));
}

}  // namespace
}  // namespace tolvek::test
