// SPDX-License-Identifier: GPL-3.0-or-later
// The picture dialog's preview: the selected GIF shown beside the file list with its size in
// pixels and bytes; files that are not GIFs, folders and pipes show nothing and never block.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include "picture/GifPicture.h"
#include "tests/support/SampleGifs.h"
#include "ui/GifAnimator.h"
#include "ui/PictureDialog.h"
#include "ui/QtBoxes.h"

namespace tolvek::test {
namespace {

// Three frames of a second each, so that the first is still shown when the test looks.
std::string Sword() { return SolidGif(20, 30, 3, 100); }

// A temporary folder of entries that all end in .gif, so their names cannot tell the real picture
// from the rest. QTemporaryDir deletes the folder when the test's Files object goes. A case can
// also ask for a name that was never written, as missing.gif does.
class Files {
 public:
  Files() {
    EXPECT_TRUE(folder_.isValid());
    Write("sword.gif", Sword());
    Write("notes.gif", "not a picture at all");
    Write("empty.gif", "");
    QDir(folder_.path()).mkdir("folder.gif");
    // No process ever writes to this pipe. An ordinary blocking open for reading would wait for a
    // writer, so a preview that opened it that way would hang the test.
    EXPECT_EQ(::mkfifo(QFile::encodeName(Path("pipe.gif")).constData(), 0600), 0);
  }
  QString Path(const char* name) const { return QDir(folder_.path()).filePath(name); }
  QString Folder() const { return folder_.path(); }

 private:
  // Returns void because ASSERT_TRUE leaves the function it stands in, which a constructor does
  // not allow. The bytes reach the disk when file goes out of scope and closes.
  void Write(const char* name, const std::string& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  QTemporaryDir folder_;
};

TEST(PicturePreview, ShowsAGifWithItsSizeAndNothingForAnythingElse) {
  Files files;
  const QString gifSize = QStringLiteral("20 × 30, %1 байт").arg(Sword().size());
  const struct {
    const char* file;
    int frames;
    QString size;
  } cases[] = {
      {"sword.gif", 3, gifSize}, {"notes.gif", 0, ""}, {"sword.gif", 3, gifSize}, {"empty.gif", 0, ""},
      {"folder.gif", 0, ""},     {"pipe.gif", 0, ""},  {"missing.gif", 0, ""},
  };
  // One preview serves all the cases, so their order matters. notes.gif and empty.gif each follow
  // the sword, whose 3 frames and size text must be gone, and the second sword.gif shows that a
  // refused file does not spoil the next good one.
  PicturePreview preview;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    preview.ShowFile(files.Path(c.file));
    EXPECT_EQ(preview.Picture().Picture().FrameCount(), c.frames);
    EXPECT_EQ(preview.SizeText().toStdString(), c.size.toStdString());
  }
}

// A picture larger than the preview is scaled down to fit it, in proportion, rather than shown
// as its top left corner; one decoded on the window's thread and one decoded off it alike.
TEST(PicturePreview, ScalesALargePictureDownToFit) {
  const struct {
    const char* label;
    std::string gif;
    QSize shown;
  } cases[] = {
      {"wider than tall", SolidGif(320, 240, 2, 100), QSize(160, 120)},
      {"too large to decode on the window's thread", LargeSolidGif(1200, 2), QSize(160, 160)},
      {"small enough", SolidGif(100, 40, 2, 100), QSize(100, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("big.gif"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.gif.data(), static_cast<qint64>(c.gif.size()));
    file.close();
    PicturePreview preview;
    preview.show();
    preview.ShowFile(file.fileName());
    auto* image = preview.findChild<GifAnimator*>("PreviewImage");
    ASSERT_NE(image, nullptr);
    image->grab();  // a large picture's frames are asked for when it is painted
    ASSERT_TRUE(QTest::qWaitFor([&] { return !image->IsDecoding() && image->CurrentFrame() >= 0; }));
    EXPECT_EQ(image->ShownSize(), c.shown);
    EXPECT_EQ(image->KeptFrameSize(), c.shown) << "frames are kept at the size they are shown at";
    const QImage shot = image->grab().toImage();
    const QPoint centre(shot.width() / 2, shot.height() / 2);
    const QPoint topLeft = centre - QPoint(c.shown.width() / 2, c.shown.height() / 2);
    EXPECT_EQ(shot.pixel(topLeft + QPoint(1, 1)) & 0xFFFFFFu, SolidGifColour(0)) << "the whole picture shows";
    EXPECT_EQ(shot.pixel(topLeft + QPoint(c.shown.width() - 2, c.shown.height() - 2)) & 0xFFFFFFu, SolidGifColour(0));
    if (topLeft.y() > 1) {
      EXPECT_NE(shot.pixel(centre.x(), topLeft.y() - 2) & 0xFFFFFFu, SolidGifColour(0)) << "above the picture";
    }
  }
}

TEST(PictureDialog, TheDialogPreviewsTheSelectedGifBesideTheFileList) {
  Files files;
  bool looked = false;
  QTimer poll;
  poll.setInterval(20);
  // openPictureDialog does not return until the dialog closes, so the dialog is examined from a
  // timer that ticks in the dialog's own event loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || looked) return;
    // Set before the wait below, which runs events: later ticks then return at once and do not
    // start a second look.
    looked = true;
    auto* preview = dialog->findChild<PicturePreview*>("PicturePreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // As the user picks it in the list, once the dialog has read the folder.
    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // The dialog fills its list in the background, so the row is looked for again on each pass
    // until the preview has a text.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const QModelIndex root = list->rootIndex();
      for (int row = 0; row < list->model()->rowCount(root); ++row) {
        const QModelIndex item = list->model()->index(row, 0, root);
        if (item.data().toString() == "sword.gif") list->setCurrentIndex(item);
      }
      return !preview->SizeText().isEmpty();
    }));
    EXPECT_EQ(preview->SizeText(), QStringLiteral("20 × 30, %1 байт").arg(Sword().size()));
    auto* image = preview->findChild<GifAnimator*>("PreviewImage");
    ASSERT_NE(image, nullptr);
    const QImage shown = image->grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFFu, SolidGifColour(0))
        << "the first frame, centred";
    // The call goes through QDialog because accept() is protected in QFileDialog; being virtual,
    // it still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
  });
  poll.start();
  // Ends the dialog if the poll left it open, for instance after a failed ASSERT, which leaves
  // only the lambda.
  QTimer::singleShot(10000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  QtBoxes boxes;
  FileDialogRequest request;
  request.title = QStringLiteral("Выберите рисунок");
  request.nameFilters = {QStringLiteral("All Files (*.*)"), QStringLiteral("CompuServe GIF Image (*.gif)")};
  request.selectedFilter = request.nameFilters.back();
  request.directory = files.Folder();
  request.fileMustExist = true;
  const std::optional<QString> chosen = boxes.openPictureDialog(request);
  EXPECT_TRUE(looked) << "no dialog appeared";
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, files.Path("sword.gif"));
}

}  // namespace
}  // namespace tolvek::test
