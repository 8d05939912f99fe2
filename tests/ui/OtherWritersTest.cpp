// SPDX-License-Identifier: GPL-3.0-or-later
// Other writers of the things file, as the window meets them. Held off by another writer's lock,
// the window goes on painting, shows the progress box, and its Cancel ends the wait with the busy
// error, the edits kept; a rewrite in place that a kill cut short is told of once put right.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <string>

#include "ini/RewriteNotice.h"
#include "tests/ui/WorkflowHarness.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";

// Holds the writers' lock of a file as another writer would, through an open file of its own.
class WriterHoldingTheLock {
 public:
  explicit WriterHoldingTheLock(const std::string& fileName) : fd_(::open(fileName.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
  }
  ~WriterHoldingTheLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  WriterHoldingTheLock(const WriterHoldingTheLock&) = delete;
  WriterHoldingTheLock& operator=(const WriterHoldingTheLock&) = delete;
  bool Held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

TEST(LockWait, TheWindowPaintsWhileAStoreWaitsAndCancelEndsTheWaitKeepingTheEdits) {
  WorkflowWindow w;
  const std::string original = Section({.identifier = "sword", .stats = {{"Force", "2"}}});
  w.WriteFile(kThings, original);
  w.Open(kThings);
  w.SetEditor("ForceEdit", "9");
  WriterHoldingTheLock holder(w.Path(kThings).toStdString());
  ASSERT_TRUE(holder.Held());

  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(0);
  w.boxes.progressDelayGiven = std::chrono::milliseconds(50);
  w.boxes.onProgress = [&](std::function<void()> cancel) {
    // Pressed a moment after the box shows, while the store still waits.
    QTimer::singleShot(100, [cancel = std::move(cancel)] { cancel(); });
  };
  w.Save();
  timer.stop();

  EXPECT_GT(ticks, 0) << "the event loop ran while the store waited";
  ASSERT_EQ(w.boxes.progressTexts.size(), 1u);
  EXPECT_EQ(w.boxes.progressTexts.front(), "Файл вещей занят другой программой…");
  ASSERT_FALSE(w.boxes.errors.empty());
  EXPECT_TRUE(w.boxes.errors.back().startsWith("Файл вещей занят")) << w.boxes.errors.back().toStdString();
  EXPECT_EQ(w.FileBytes(kThings), original) << "nothing written";
  EXPECT_TRUE(w.form->HasUnstoredChanges()) << "the edits are kept";
  EXPECT_EQ(w.Editor("ForceEdit")->text(), "9");
}

TEST(LockWait, AfterACancelledWaitTheNextStoreWaitsAfreshAndGoesThroughOnceTheLockIsFree) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section({.identifier = "sword", .stats = {{"Force", "2"}}}));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "9");
  {
    WriterHoldingTheLock holder(w.Path(kThings).toStdString());
    ASSERT_TRUE(holder.Held());
    w.boxes.progressDelayGiven = std::chrono::milliseconds(10);
    w.boxes.onProgress = [](std::function<void()> cancel) { cancel(); };
    w.Save();
  }
  // The wait's box went, from the event loop.
  QTest::qWait(300);
  w.boxes.onProgress = nullptr;
  w.boxes.errors.clear();
  w.Save();
  EXPECT_TRUE(w.boxes.errors.empty()) << w.boxes.errors.front().toStdString();
  EXPECT_NE(w.FileBytes(kThings)->find("Force=9"), std::string::npos);
}

// An open that found a rewrite in place cut short by a kill says what it did, in the window's words.
TEST(RewriteNotices, EachIsShownOnceTheHandlerIsDoneAndNamesTheFile) {
  const struct {
    ini::RewriteNotice::Kind kind;
    const char* starts;
  } cases[] = {
      {ini::RewriteNotice::Kind::PutBack, "Запись файла «/srv/игра/вещи.prt» была прервана на середине"},
      {ini::RewriteNotice::Kind::Completed, "Запись файла «/srv/игра/вещи.prt» была прервана, но успела закончиться"},
      {ini::RewriteNotice::Kind::Kept,
       "Запись файла «/srv/игра/вещи.prt» была прервана, и восстановить его не удалось"},
  };
  for (const auto& c : cases) {
    WorkflowWindow w;
    w.boxes.shown.clear();
    ini::TellRewriteNoticeListener({c.kind, "/srv/игра/вещи.prt", "/backup", EIO});
    EXPECT_TRUE(w.boxes.shown.empty()) << "not while the opening handler runs";
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_NE(w.boxes.shown.front().find(c.starts), std::string::npos) << w.boxes.shown.front();
  }
}

}  // namespace
}  // namespace tolvek::test
