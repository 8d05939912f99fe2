// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window against baselines measured in the same run and prints the ratios:
//   start to first paint, against a bare Qt window of the same widgets: from the start of a
//   fresh process, and for a window made in a running program;
//   a type change that fills the gallery with 100 animated tiles, against decoding the 100
//   pictures alone;
//   100 animated tiles left running for 10 s: process CPU time and resident memory.
// Targets: the start at most 1.5 times the bare window's, the type change at most twice the
// decoding, the animations at most 5 % of one core and no growth of the memory.
#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/baselines/Timing.h"
#include "bench/window/BenchPictures.h"
#include "bench/window/SilentBoxes.h"
#include "picture/GifPicture.h"
#include "ui/AnimationClock.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"

namespace tolvek::bench {
namespace {

constexpr int kTiles = 100;
constexpr int kRepeats = 31;
constexpr int kProcessRepeats = 15;

// The ratios of runs made side by side, whose median keeps a machine's slow moments out.
std::vector<double> Ratios(const std::vector<double>& measured, const std::vector<double>& baseline) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < measured.size(); ++i) ratios.push_back(measured[i] / baseline[i]);
  return ratios;
}

std::string Detail(double measured, double baseline) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f / %.2f ms", measured, baseline);
  return text;
}

// Processes events until the window has been painted once.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window) { window->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }
  void Wait() {
    while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

 private:
  bool painted_ = false;
};

double MillisecondsToFirstPaint(const std::function<std::unique_ptr<QWidget>()>& make) {
  QElapsedTimer timer;
  timer.start();
  std::unique_ptr<QWidget> window = make();
  FirstPaint paint(window.get());
  window->show();
  paint.Wait();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  window.reset();
  QCoreApplication::processEvents();
  return ms;
}

QComboBox* TypeList(const MainWindow& form) { return form.findChild<QComboBox*>("TypeCombo"); }

// The type list read from the catalogue, as start-up fills it.
void FillTypeList(MainWindow& form, const std::string& catalogue) {
  std::vector<TypeEntry> types;
  Catalogue(catalogue).ListThingTypes(types);
  for (const TypeEntry& t : types) TypeList(form)->addItem(QString::fromStdString(t.RusName), t.ID);
}

// The window as start-up leaves it: the type list read from the catalogue, the editors cleared.
std::unique_ptr<QWidget> StartedForm(Boxes& boxes, const std::string& catalogue) {
  auto form = std::make_unique<MainWindow>(boxes, catalogue);
  FillTypeList(*form, catalogue);
  for (std::size_t i = 0; i < kStatCount; ++i) form->StatEditors().Editor(i)->setText("0");
  return form;
}

// One widget of the bare window: its standard class, place and text.
struct BareWidget {
  QString kind;
  QRect place;
  QString text;
};

// The window's widgets as standard Qt widgets at the same places, without anything of ours.
std::vector<BareWidget> BareWidgetsOf(const QWidget& form) {
  std::vector<BareWidget> widgets;
  for (QWidget* child : form.findChildren<QWidget*>()) {
    QString kind;
    for (const char* standard : {"QLineEdit", "QComboBox", "QLabel", "QToolButton", "QScrollArea"}) {
      if (child->inherits(standard)) {
        kind = standard;
        break;
      }
    }
    if (kind.isEmpty() && child->parentWidget() == &form) kind = "QWidget";
    if (kind.isEmpty()) continue;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(child)) text = edit->text();
    if (auto* label = qobject_cast<QLabel*>(child)) text = label->text();
    widgets.push_back({kind, child->geometry(), text});
  }
  return widgets;
}

std::unique_ptr<QWidget> BareWindow(const std::vector<BareWidget>& widgets, QSize size) {
  auto bare = std::make_unique<QWidget>();
  bare->setFixedSize(size);
  for (const BareWidget& w : widgets) {
    QWidget* copy = nullptr;
    if (w.kind == "QLineEdit") {
      copy = new QLineEdit(w.text, bare.get());
    } else if (w.kind == "QComboBox") {
      copy = new QComboBox(bare.get());
    } else if (w.kind == "QLabel") {
      copy = new QLabel(w.text, bare.get());
    } else if (w.kind == "QToolButton") {
      copy = new QToolButton(bare.get());
    } else if (w.kind == "QScrollArea") {
      copy = new QScrollArea(bare.get());
    } else {
      copy = new QWidget(bare.get());
    }
    copy->setGeometry(w.place);
  }
  return bare;
}

// The bare widgets one a line, for a child process: kind, place and text, tab-separated.
void SaveBareWidgets(const std::vector<BareWidget>& widgets, const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return;
  for (const BareWidget& w : widgets) {
    file.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                   .arg(w.kind)
                   .arg(w.place.x())
                   .arg(w.place.y())
                   .arg(w.place.width())
                   .arg(w.place.height())
                   .arg(w.text)
                   .toUtf8());
  }
}

std::vector<BareWidget> LoadBareWidgets(const QString& fileName) {
  std::vector<BareWidget> widgets;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return widgets;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QStringList f = QString::fromUtf8(line).split(u'\t');
    if (f.size() != 6) continue;
    widgets.push_back({f[0], QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()), f[5]});
  }
  return widgets;
}

std::size_t ResidentKiB() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? static_cast<std::size_t>(fields[1].toULongLong()) * 4 : 0;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void RunEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The catalogue of the runs: ten types, and 100 animated pictures of 8 frames for the weapons.
std::vector<std::string> MakeCatalogue(const std::string& fileName) {
  std::vector<std::string> pictures;
  for (int i = 0; i < kTiles; ++i) pictures.push_back(BandsGif(30, 8, 10, i));
  WriteBenchCatalogue(fileName, 10, pictures);
  return pictures;
}

// The child of a process-start run: shows one window, reports its first paint and ends.
int ShowOnce(const QString& which, const QString& argument) {
  SilentBoxes boxes;
  std::unique_ptr<QWidget> window;
  if (which == "--show-form") {
    window = StartedForm(boxes, argument.toStdString());
  } else {
    window = BareWindow(LoadBareWidgets(argument), QSize(578, 396));
  }
  FirstPaint paint(window.get());
  window->show();
  paint.Wait();
  std::printf("painted\n");
  std::fflush(stdout);
  return 0;
}

// Milliseconds from starting a process to the first paint of its window.
double ProcessStartToFirstPaint(const QString& which, const QString& argument) {
  QProcess child;
  QElapsedTimer timer;
  timer.start();
  child.start(QCoreApplication::applicationFilePath(), {which, argument});
  QByteArray output;
  while (!output.contains("painted")) {
    if (!child.waitForReadyRead(10000)) {
      std::fprintf(stderr, "%s: the window never painted\n", qPrintable(which));
      return 0;
    }
    output += child.readAllStandardOutput();
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  child.waitForFinished();
  return ms;
}

void StartToFirstPaint(FigureReport& report, const std::string& catalogue, const QString& bareFile) {
  SilentBoxes boxes;
  std::unique_ptr<QWidget> model = StartedForm(boxes, catalogue);
  const std::vector<BareWidget> bareWidgets = BareWidgetsOf(*model);
  SaveBareWidgets(bareWidgets, bareFile);
  std::vector<double> formMs, bareMs;
  for (int i = 0; i < kProcessRepeats + 1; ++i) {
    const double f = ProcessStartToFirstPaint("--show-form", QString::fromStdString(catalogue));
    const double b = ProcessStartToFirstPaint("--show-bare", bareFile);
    if (i >= 1) {
      formMs.push_back(f);
      bareMs.push_back(b);
    }
  }
  report.Add({.name = "process start to first paint / a bare Qt window of the same widgets",
              .values = Ratios(formMs, bareMs),
              .target = AtMost(1.5),
              .detail = Detail(Median(formMs), Median(bareMs))});

  formMs.clear();
  bareMs.clear();
  for (int i = 0; i < kRepeats + 2; ++i) {
    const double f = MillisecondsToFirstPaint([&] { return StartedForm(boxes, catalogue); });
    const double b = MillisecondsToFirstPaint([&] { return BareWindow(bareWidgets, model->size()); });
    if (i >= 2) {
      formMs.push_back(f);
      bareMs.push_back(b);
    }
  }
  report.Add({.name = "the window made in a running program, to first paint / the bare window (" +
                      std::to_string(bareWidgets.size()) + " widgets)",
              .values = Ratios(formMs, bareMs),
              .detail = Detail(Median(formMs), Median(bareMs))});
}

void DecodeEveryFrame(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage frame;
  while (reader.read(&frame)) {
  }
}

void GalleryFill(FigureReport& report, const std::vector<std::string>& pictures, MainWindow& form) {
  TypeList(form)->setCurrentIndex(TypeList(form)->findData(kWeaponTypeID));
  std::vector<double> changeMs, decodeMs;
  for (int i = 0; i < kRepeats + 2; ++i) {
    QElapsedTimer timer;
    timer.start();
    form.TypeComboChange();
    // Until the new tiles are on the screen: the window paints every tile that changed at once,
    // and on a real display not necessarily within the first round of events.
    FirstPaint painted(form.Gallery().GalleryTiles().front());
    painted.Wait();
    const double change = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    // Every frame of every picture decoded by Qt's reader: the picture object decodes only the
    // first since it counts frames by walking the blocks, so it no longer stands for this work.
    for (const std::string& bytes : pictures) DecodeEveryFrame(bytes);
    const double decode = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (i >= 2) {
      changeMs.push_back(change);
      decodeMs.push_back(decode);
    }
  }
  report.Add({.name = "type change to " + std::to_string(form.Gallery().GalleryCount()) +
                      " animated tiles, painted / every frame of the " + std::to_string(kTiles) + " pictures decoded",
              .values = Ratios(changeMs, decodeMs),
              .target = AtMost(2),
              .detail = Detail(Median(changeMs), Median(decodeMs))});
}

void TilesLeftRunning(FigureReport& report) {
  RunEventLoopFor(1500);  // every frame decoded once
  const std::size_t running = AnimationClock::Instance().RunningCount();
  const std::size_t rssBefore = ResidentKiB();
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  RunEventLoopFor(10000);
  const double cpu = CpuSeconds() - cpuBefore;
  const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  const std::size_t rssAfter = ResidentKiB();
  std::printf("%zu animations running for %.1f s: resident memory %zu KiB -> %zu KiB\n", running, seconds, rssBefore,
              rssAfter);
  const std::string animations = std::to_string(running) + " animations left running for 10 s";
  report.Add({.name = animations + ", CPU of one core",
              .values = {100.0 * cpu / seconds},
              .unit = Unit::Percent,
              .target = AtMost(5)});
  report.Add({.name = animations + ", growth of the resident memory",
              .values = {(static_cast<double>(rssAfter) - static_cast<double>(rssBefore)) * 1024 / 1e6},
              .unit = Unit::Megabytes,
              .target = AtMost(0)});
}

}  // namespace
}  // namespace tolvek::bench

int main(int argc, char** argv) {
  using namespace tolvek;
  using namespace tolvek::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 3 && arguments[1].startsWith("--show-")) return ShowOnce(arguments[1], arguments[2]);

  QTemporaryDir folder;
  const std::string catalogue = folder.filePath("db.sqlite").toStdString();
  const std::vector<std::string> pictures = MakeCatalogue(catalogue);
  FigureReport report("window");
  StartToFirstPaint(report, catalogue, folder.filePath("bare-widgets.txt"));

  SilentBoxes boxes;
  MainWindow form(boxes, catalogue);
  FillTypeList(form, catalogue);
  form.show();
  QCoreApplication::processEvents();
  GalleryFill(report, pictures, form);
  TilesLeftRunning(report);
  return report.ExitStatus();
}
