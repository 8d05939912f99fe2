// SPDX-License-Identifier: GPL-3.0-or-later
// The event loop's longest stall from the window's show to 2 s after it, with a catalogue read as
// usual and with one whose Jet helper hangs (its read cancelled 1 s after the progress box shows),
// each in a fresh process; the usual catalogue is the baseline of the same run. The program runs a
// copy of itself from a folder where a stand-in helper that never answers stands beside it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/baselines/Timing.h"
#include "bench/window/BenchPictures.h"
#include "bench/window/SilentBoxes.h"
#include "ui/MainWindow.h"

namespace tolvek::bench {
namespace {

constexpr int kRounds = 7;
constexpr int kWatchMs = 2000;

// The child: starts the window as the program does and prints the longest gap between two ticks
// of a timer that asks for a tick every millisecond.
int WatchStart(const QString& catalogue) {
  SilentBoxes boxes(Answer::Cancel, true);
  MainWindow form(boxes, catalogue.toStdString());
  form.AttachFormShow();
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
    if (now > qint64{kWatchMs} * 1000000) QCoreApplication::quit();
  });
  tick.start(1);
  clock.start();
  form.show();
  QApplication::exec();
  std::printf("%.2f\n", static_cast<double>(longest) / 1e6);
  return 0;
}

double ChildStall(const QString& program, const QString& catalogue) {
  QProcess child;
  child.start(program, {"--watch", catalogue});
  if (!child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished();
    return 60000;
  }
  return child.readAllStandardOutput().trimmed().toDouble();
}

}  // namespace
}  // namespace tolvek::bench

int main(int argc, char** argv) {
  using namespace tolvek::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 3 && arguments[1] == "--watch") return WatchStart(arguments[2]);

  QTemporaryDir folder;
  const QString program = QDir(folder.path()).filePath("tolvek_bench_start_stall");
  const QString helper = QDir(folder.path()).filePath("tolvek-jet-reader");
  QFile::copy(QCoreApplication::applicationFilePath(), program);
  QFile::copy(QStringLiteral(TOLVEK_HANGING_READER), helper);
  QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner);
  const QString usual = QDir(folder.path()).filePath("db.sqlite");
  std::vector<std::string> pictures;
  for (int i = 0; i < 100; ++i) pictures.push_back(BandsGif(30, 8, 10, i));
  WriteBenchCatalogue(usual.toStdString(), 10, pictures);
  const QString hanging = QDir(folder.path()).filePath("db.mdb");
  QFile jet(hanging);
  if (jet.open(QIODevice::WriteOnly)) {
    QByteArray bytes("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    bytes.resize(8192, '\0');
    jet.write(bytes);
    jet.close();
  }
  std::vector<double> usualMs, hangingMs, ratios;
  for (int i = 0; i < kRounds; ++i) {
    const double u = ChildStall(program, usual);
    const double h = ChildStall(program, hanging);
    usualMs.push_back(u);
    hangingMs.push_back(h);
    ratios.push_back(h / u);
  }
  FigureReport report("start-stall");
  report.Add({.name = "longest stall of the event loop at start-up, usual catalogue",
              .values = usualMs,
              .unit = Unit::Milliseconds});
  char detail[64];
  std::snprintf(detail, sizeof detail, "%.1f / %.1f ms", Median(hangingMs), Median(usualMs));
  report.Add(
      {.name =
           "longest stall at start-up, a hung Jet helper cancelled 1 s after the progress box / the usual catalogue",
       .values = ratios,
       .detail = detail});
  return report.ExitStatus();
}
