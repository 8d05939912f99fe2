// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not readable regular files never hang the window and never cost the user what
// is open: a things file chosen in the window that is a FIFO, a device, a folder, a loop of links
// or unreadable gives the error box and changes nothing; a catalogue that is a FIFO gives the
// catalogue's error box at start-up, and the window works without it.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/FilenameEdit.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";
const SectionText kSword{.identifier = "sword", .name = "Меч", .id = 20001, .stats = {{"Force", "2"}}};

// Ends the whole test program when a case does not finish in time: a read that waits for a
// writer that never comes would otherwise hold the window, and the run, for good.
class HangGuard {
 public:
  explicit HangGuard(std::chrono::seconds limit)
      : watcher_([this, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fputs("the window waited without end on a file that is not a regular file\n", stderr);
            std::_Exit(1);
          }
        }) {}
  ~HangGuard() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    watcher_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread watcher_;
};

// For root, whom permission bits do not stop, this thread's file-system user is nobody while it
// lives; for anyone else nothing changes.
class UnprivilegedFileUser {
 public:
  UnprivilegedFileUser() {
    if (::geteuid() != 0) return;
    constexpr uid_t kNobody = 65534;
    previous_ = ::setfsuid(kNobody);
    EXPECT_EQ(static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))), kNobody) << "still reading as root";
  }
  ~UnprivilegedFileUser() {
    if (previous_ >= 0) ::setfsuid(static_cast<uid_t>(previous_));
  }
  UnprivilegedFileUser(const UnprivilegedFileUser&) = delete;
  UnprivilegedFileUser& operator=(const UnprivilegedFileUser&) = delete;

 private:
  int previous_ = -1;
};

struct NotAThingsFile {
  const char* name;
  // Makes it at the path, or names a device; the name to choose and the reason the box gives.
  std::function<std::string(const std::filesystem::path& path)> make;
  const char* reason;
  bool unprivileged;  // only a user who is not root is refused by the permission bits
};

const NotAThingsFile kKinds[] = {
    {"a FIFO",
     [](const std::filesystem::path& path) {
       EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
       return path.string();
     },
     "это именованный канал, а не файл", false},
    {"/dev/zero", [](const std::filesystem::path&) { return std::string("/dev/zero"); }, "это устройство, а не файл",
     false},
    {"/dev/null", [](const std::filesystem::path&) { return std::string("/dev/null"); }, "это устройство, а не файл",
     false},
    {"a folder",
     [](const std::filesystem::path& path) {
       std::filesystem::create_directory(path);
       return path.string();
     },
     "это папка, а не файл", false},
    {"a loop of links",
     [](const std::filesystem::path& path) {
       std::filesystem::create_symlink(path.filename(), path);
       return path.string();
     },
     "слишком много уровней символических ссылок", false},
    {"a file of mode 000",
     [](const std::filesystem::path& path) {
       QFile file(QString::fromStdString(path.string()));
       EXPECT_TRUE(file.open(QIODevice::WriteOnly));
       file.write("[s]\r\nName=x\r\n");
       file.close();
       std::filesystem::permissions(path, std::filesystem::perms::none);
       return path.string();
     },
     "нет прав доступа", true},
};

TEST(ChosenThingsFile, ThatIsNoReadableRegularFileGivesTheErrorBoxAndChangesNothing) {
  for (const NotAThingsFile& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    HangGuard guard(std::chrono::seconds(60));
    WorkflowWindow w;
    const std::string original = Sections({kSword});
    w.WriteFile(kThings, original);
    w.Open(kThings);
    w.SetEditor("ForceEdit", "9");
    const Observed before = w.Observe();
    const std::filesystem::path path = w.Path("chosen.prt").toStdString();
    const std::string chosen = kind.make(path);
    w.boxes.shown.clear();
    {
      // Nobody may enter the folder itself, so that only the file's own mode refuses.
      std::filesystem::permissions(w.folder.path().toStdString(), std::filesystem::perms::owner_all |
                                                                      std::filesystem::perms::group_exec |
                                                                      std::filesystem::perms::others_exec);
      std::optional<UnprivilegedFileUser> unprivileged;
      if (kind.unprivileged) unprivileged.emplace();
      w.boxes.fileAnswers.push_back(QString::fromStdString(chosen));
      w.FileBox()->OpenDialog();
    }
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(w.boxes.shown, (std::vector<std::string>{"file dialog", "error: Не удалось прочитать файл «" + chosen +
                                                                          "»: " + kind.reason + "."}))
        << "no question about the edits either: nothing is let go of";
    EXPECT_EQ(w.Observe(), before);
    EXPECT_EQ(w.Editor("ForceEdit")->text(), "9");
    EXPECT_TRUE(w.form->HasUnstoredChanges());
    EXPECT_EQ(w.form->OpenFileName(), w.Path(kThings));
    EXPECT_EQ(w.FileBox()->fileName(), w.Path(kThings));

    w.Save();
    SectionText stored = kSword;
    stored.stats = {{"Force", "9"}};
    EXPECT_EQ(w.FileBytes(kThings), Section(stored)) << "the open file is still the one written";
  }
}

TEST(FifoCatalogue, GivesTheCatalogueErrorAtStartAndTheWindowWorksWithoutIt) {
  HangGuard guard(std::chrono::seconds(60));
  WorkflowWindow w(WorkflowWindow::CatalogueMaker([](const QString& where) {
    const std::string fifo = QDir(where).filePath("db.mdb").toStdString();
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    return fifo;
  }));
  ASSERT_EQ(w.boxes.shown.size(), 1u);
  EXPECT_EQ(w.boxes.shown[0].rfind("error: ", 0), 0u) << w.boxes.shown[0];
  EXPECT_NE(w.boxes.shown[0].find("это именованный канал, а не файл"), std::string::npos) << w.boxes.shown[0];
  EXPECT_TRUE(w.form->isVisible());
  EXPECT_FALSE(w.form->grab().isNull()) << "the window paints";

  const std::string original =
      Sections({{.identifier = "mail", .id = 20002, .type = kArmour, .imageId = kMailPicture}, kSword});
  w.WriteFile(kThings, original);
  w.boxes.shown.clear();
  w.Open(kThings);
  w.Pick("mail");
  w.Pick("sword");
  w.Save();
  EXPECT_EQ(w.boxes.shown, std::vector<std::string>{"file dialog"}) << "reads of pictures fail silently";
  EXPECT_EQ(w.Observe().state, "Thing loaded");
  EXPECT_EQ(w.FileBytes(kThings), original) << "types and pictures kept as read";
}

}  // namespace
}  // namespace tolvek::test
