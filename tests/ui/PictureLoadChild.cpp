// SPDX-License-Identifier: GPL-3.0-or-later
// A window that loads hostile pictures, run by the bounded-pictures tests as a process of its own
// under a memory limit. It starts the window, does one thing a user does, keeps the event loop
// running for a while and reports what it saw:
//   tolvek_picture_load_child CATALOGUE SECONDS custom FILE   the thing picture loaded from FILE
//   tolvek_picture_load_child CATALOGUE SECONDS type ID       the type ID chosen in the type list
// Report lines: "action_ms N" (what the action took on the window's thread), "catalogue_read_ms N"
// (the catalogue read of a type change, timed alone before), "max_stall_ms N" (the longest time
// the event loop did not answer a 10 ms timer, the action left out),
// "ticks_while_working N" (how often that timer fired while background work was under way),
// "first_paint_ms N" (from the action's start to the window's next paint), "peak_rss_kb N",
// "thing_picture 0xRRGGBB" (the middle of the thing picture) and "gallery 0xRRGGBB" (the middle of
// the gallery box).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "catalogue/Catalogue.h"
#include "ui/BackgroundWork.h"
#include "ui/Boxes.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"

namespace tolvek {
namespace {

// The picture dialog answers with the file named; every other box stays silent.
class OneFileBoxes : public Boxes {
 public:
  explicit OneFileBoxes(QString picture) : picture_(std::move(picture)) {}
  void message(const QString& text) override { std::printf("message %s\n", qPrintable(text)); }
  bool question(const QString&, const QString&) override { return false; }
  Answer questionWithCancel(const QString&) override { return Answer::Cancel; }
  OutsideChangeAnswer outsideChangeQuestion(const QString&) override { return OutsideChangeAnswer::Cancel; }
  void error(const QString& text) override { std::printf("error %s\n", qPrintable(text)); }
  MissingCatalogueAnswer missingCatalogueQuestion(const QString&) override { return MissingCatalogueAnswer::GoOn; }
  std::optional<QString> inputText(const QString&, const QString&, int) override { return std::nullopt; }
  std::optional<QString> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> openPictureDialog(const FileDialogRequest&) override { return picture_; }
  std::optional<QString> savePictureDialog(const FileDialogRequest&) override { return std::nullopt; }
  void openUrl(const QString&) override {}
  int runModal(QDialog&) override { return 0; }

 private:
  QString picture_;
};

// The longest pause between two ticks of a 10 ms timer on the event loop.
class StallMeter : public QObject {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
      longest_ = std::max(longest_, clock_.restart());
      if (BackgroundWork::Unfinished() > 0) ++ticksWhileWorking_;
    });
    clock_.start();
    timer_.start(10);
  }
  qint64 LongestMs() const { return longest_; }
  // Ticks that came while background work (a catalogue read, a decode) was under way.
  int TicksWhileWorking() const { return ticksWhileWorking_; }
  // Leaves out the time since the last tick: work measured on its own.
  void Skip() { clock_.restart(); }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
  int ticksWhileWorking_ = 0;
};

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* window) { window->installEventFilter(this); }
  void Arm() {
    clock_.start();
    firstMs_ = -1;
  }
  qint64 FirstMs() const { return firstMs_; }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && clock_.isValid() && firstMs_ < 0) firstMs_ = clock_.elapsed();
    return false;
  }

 private:
  QElapsedTimer clock_;
  qint64 firstMs_ = -1;
};

long PeakResidentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  return -1;
}

unsigned PixelAt(QWidget* widget, QPoint at) {
  return static_cast<unsigned>(widget->grab().toImage().pixel(at)) & 0xFFFFFFu;
}

}  // namespace
}  // namespace tolvek

int main(int argc, char** argv) {
  using namespace tolvek;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s CATALOGUE SECONDS custom FILE | CATALOGUE SECONDS type ID\n", argv[0]);
    return 2;
  }
  const std::string catalogue = argv[1];
  const int seconds = std::atoi(argv[2]);
  const std::string action = argv[3];
  const QString argument = QString::fromLocal8Bit(argv[4]);

  OneFileBoxes boxes(action == "custom" ? argument : QString());
  MainWindow form(boxes, catalogue);
  std::vector<TypeEntry> types;
  Catalogue(catalogue).ListThingTypes(types);
  auto* typeList = form.findChild<QComboBox*>("TypeCombo");
  for (const TypeEntry& t : types) typeList->addItem(QString::fromStdString(t.RusName), t.ID);
  form.EnableEditors(true);
  PaintWatch paints(&form);
  form.show();
  QApplication::processEvents();

  // The same catalogue read as the type change's, timed alone (and the file in the page cache).
  qint64 catalogueReadMs = 0;
  if (action == "type") {
    QElapsedTimer read;
    read.start();
    Catalogue(catalogue).ListTypePictures(argument.toInt());
    catalogueReadMs = read.elapsed();
  }

  StallMeter stalls;
  qint64 actionMs = 0;
  QTimer::singleShot(100, &form, [&] {
    paints.Arm();
    form.update();
    QElapsedTimer timer;
    timer.start();
    if (action == "custom") {
      try {
        form.ImageDblClick();
      } catch (const std::exception& e) {
        std::printf("error %s\n", e.what());
      }
    } else {
      typeList->setCurrentIndex(typeList->findData(argument.toInt()));
      form.TypeComboChange();
    }
    actionMs = timer.elapsed();
    stalls.Skip();
  });
  QTimer::singleShot(100 + seconds * 1000, &application, &QApplication::quit);
  QApplication::exec();

  auto* picture = form.findChild<GifAnimator*>("Image");
  QWidget* tiles = form.Gallery().TileArea();
  std::printf("action_ms %lld\n", static_cast<long long>(actionMs));
  std::printf("catalogue_read_ms %lld\n", static_cast<long long>(catalogueReadMs));
  std::printf("max_stall_ms %lld\n", static_cast<long long>(stalls.LongestMs()));
  std::printf("ticks_while_working %d\n", stalls.TicksWhileWorking());
  std::printf("first_paint_ms %lld\n", static_cast<long long>(paints.FirstMs()));
  std::printf("peak_rss_kb %ld\n", PeakResidentKb());
  std::printf("thing_picture 0x%06X\n", PixelAt(picture, {picture->width() / 2, picture->height() / 2}));
  std::printf("gallery 0x%06X\n", PixelAt(tiles, {tiles->width() / 2, tiles->height() / 2}));
  std::printf("tiles %d\n", form.Gallery().GalleryCount());
  return 0;
}
