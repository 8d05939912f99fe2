// SPDX-License-Identifier: GPL-3.0-or-later
// The window's costs that must not grow with the number of things, against baselines measured in
// the same run (median of paired ratios):
//   a thing switch in a file of 50,000 small things, against the same switch in a file of 5;
//   opening the 50,000-thing file in the window (list filled, last thing loaded), against reading
//   the file's bytes into fresh pages;
//   the same two for a file of 2,000,000 tiny sections (a section line each, no keys), against a
//   file of 10 such sections and against a one-pass reader (the bytes read into fresh pages and
//   every line walked once);
//   the peak resident memory of a window opening each large file, in a child process of its own
//   with a bound on its memory;
//   the resident memory after each of eight stores of a thing with a 30 MB picture (history).
// Runs on the platform Qt is given (QT_QPA_PLATFORM; offscreen when unset); run it under xvfb-run
// for a real X server.
//
//   tolvek_bench_thing_count_window [ROUNDS] [many|tiny|history|all]
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/baselines/Figures.h"
#include "bench/baselines/FreshBytes.h"
#include "bench/baselines/OnePassReader.h"
#include "bench/baselines/Timing.h"
#include "bench/thing-count/LargePicture.h"
#include "bench/thing-count/WindowCountFiles.h"
#include "bench/window/BenchPictures.h"
#include "bench/window/SilentBoxes.h"
#include "tests/support/RunProgram.h"
#include "ui/MainWindow.h"

namespace tolvek::bench {
namespace {

// This benchmark's figures, reported as they are measured.
FigureReport& Figures() {
  static FigureReport report("thing-count-window");
  return report;
}

// No run of this program, nor the child that measures the peak, may map more.
constexpr std::size_t kMemoryBound = 3'000'000'000;

std::unique_ptr<MainWindow> StartedWindow(Boxes& boxes, const std::string& catalogue) {
  auto form = std::make_unique<MainWindow>(boxes, catalogue);
  form->FormShow();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

void Open(MainWindow& form, const std::string& fileName) {
  form.FilenameEdit1AfterDialog(QString::fromStdString(fileName), true);
  QCoreApplication::processEvents();
}

// Selects the entry as the user does and lets the window repaint.
double Switch(MainWindow& form, int index) {
  QComboBox* list = form.findChild<QComboBox*>("ThingCombo");
  const auto start = Clock::now();
  list->setCurrentIndex(index);
  form.ThingComboChange();
  QCoreApplication::processEvents();
  return Ms(start);
}

struct Pair {
  double first;
  double second;
};

// The median of each and of the paired ratios; which runs first alternates from round to round.
template <class First, class Second>
std::vector<double> Paired(int rounds, First first, Second second, Pair& medians) {
  std::vector<double> a, b, ratios;
  for (int round = 0; round < rounds; ++round) {
    double x = 0, y = 0;
    if (round % 2 == 0) {
      x = first(round);
      y = second(round);
    } else {
      y = second(round);
      x = first(round);
    }
    a.push_back(x);
    b.push_back(y);
    ratios.push_back(x / y);
  }
  medians = {Median(a), Median(b)};
  return ratios;
}

// What the open of a file is measured against: its bytes read into fresh pages, or besides that
// one walk of its lines (the one-pass reader), where the file's sections are many and tiny.
enum class OpenBaseline { Read, OnePass };

void MeasureOpen(Boxes& boxes, const std::string& catalogue, const BenchFile& file, int rounds, OpenBaseline baseline) {
  Pair medians{};
  const std::vector<double> ratios = Paired(
      rounds,
      [&](int) {
        auto form = StartedWindow(boxes, catalogue);
        const auto start = Clock::now();
        Open(*form, file.path);
        return Ms(start);
      },
      [&](int) {
        const auto start = Clock::now();
        const FreshBytes bytes(file.path);
        if (baseline == OpenBaseline::OnePass && ReadOnePass(bytes.View()).sections == 0) std::printf("no sections\n");
        if (bytes.View().empty()) std::printf("nothing read\n");
        return Ms(start);
      },
      medians);
  std::printf("open of the %s in the window: %.1f ms; %s %.1f ms; ratio %.2f (target <= 3)\n", file.description.c_str(),
              medians.first,
              baseline == OpenBaseline::OnePass ? "the one-pass reader" : "reading its bytes into fresh pages",
              medians.second, Median(ratios));
  Figures().Add({.name = "open of the " + file.description + " in the window / " +
                         (baseline == OpenBaseline::OnePass ? "the one-pass reader" : "reading its bytes"),
                 .values = ratios,
                 .target = AtMost(3)});
}

void MeasureSwitch(Boxes& boxes, const std::string& catalogue, const BenchFile& large, const BenchFile& small,
                   int rounds, const char* target) {
  auto largeWindow = StartedWindow(boxes, catalogue);
  auto smallWindow = StartedWindow(boxes, catalogue);
  Open(*largeWindow, large.path);
  Open(*smallWindow, small.path);
  // Between two things far apart in the large file, two in the small one; two rounds to warm up.
  const auto switchLarge = [&](int round) { return Switch(*largeWindow, round % 2 == 0 ? 100 : large.things - 100); };
  const auto switchSmall = [&](int round) { return Switch(*smallWindow, round % 2 == 0 ? 1 : small.things - 2); };
  Pair medians{};
  Paired(2, switchLarge, switchSmall, medians);
  const std::vector<double> ratios = Paired(rounds, switchLarge, switchSmall, medians);
  std::printf("thing switch, %s: %.2f ms; %s: %.2f ms; ratio %.2f (target <= %s)\n", large.description.c_str(),
              medians.first, small.description.c_str(), medians.second, Median(ratios), target);
  Figures().Add({.name = "thing switch, " + large.description + " / " + small.description,
                 .values = ratios,
                 .target = AtMost(std::stod(target))});
}

// What the user does with the list itself in a file of many things: drop it and close it again,
// and type a letter that no row starts with (type-ahead searches every row).
void MeasureListUse(Boxes& boxes, const std::string& catalogue, const BenchFile& file) {
  auto form = StartedWindow(boxes, catalogue);
  Open(*form, file.path);
  QComboBox* list = form->findChild<QComboBox*>("ThingCombo");
  list->setFocus();
  std::vector<double> dropMs, typeMs;
  for (int round = 0; round < 5; ++round) {
    auto start = Clock::now();
    list->showPopup();
    QCoreApplication::processEvents();
    list->hidePopup();
    QCoreApplication::processEvents();
    dropMs.push_back(Ms(start));
    start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(list, &press);
    QCoreApplication::processEvents();
    typeMs.push_back(Ms(start));
  }
  std::printf("the list of the %s: dropped and closed %.2f ms; a letter no row starts with typed %.2f ms\n",
              file.description.c_str(), Median(dropMs), Median(typeMs));
  Figures().Add({.name = "the list of the " + file.description + " dropped and closed",
                 .values = dropMs,
                 .unit = Unit::Milliseconds});
  Figures().Add({.name = "typing a letter no row starts with in the list of the " + file.description,
                 .values = typeMs,
                 .unit = Unit::Milliseconds});
}

// In a child of its own, under the memory bound: the peak resident memory of a window that
// opens the file, and how far the open raised it.
void MeasurePeak(const BenchFile& file, const std::string& catalogue) {
  const test::ChildResult child =
      test::RunProgram({QCoreApplication::applicationFilePath().toStdString(), "--open-peak", file.path, catalogue},
                       test::ChildOptions().WithMemoryLimit(kMemoryBound).WithTimeLimit(std::chrono::minutes(10)));
  long before = 0, peak = 0;
  if (!child.Exited(0) || std::sscanf(child.out.c_str(), "%ld %ld", &before, &peak) != 2) {
    std::printf("peak memory of the %s: the child failed (exit %d, signal %d): %s\n", file.description.c_str(),
                child.exitCode, child.signal, child.err.c_str());
    Figures().Add({.name = "resident memory a window's open of the " + file.description + " adds / the file",
                   .target = AtMost(3)});
    return;
  }
  const double bytes = static_cast<double>(file.bytes);
  const double grown = static_cast<double>(peak - before) * 1024.0;
  std::printf(
      "peak resident memory of a window opening the %s: %.1f MB (%.1f MB before the open); the open raised it by "
      "%.1f MB = %.2f times the file (target <= 3)\n",
      file.description.c_str(), static_cast<double>(peak) * 1024.0 / 1e6, static_cast<double>(before) * 1024.0 / 1e6,
      grown / 1e6, grown / bytes);
  Figures().Add({.name = "resident memory a window's open of the " + file.description + " adds / the file",
                 .values = {grown / bytes},
                 .target = AtMost(3)});
}

// The child of MeasurePeak: prints the resident memory before the open and the peak after it, in KiB.
int OpenForPeak(int argc, char** argv) {
  QApplication application(argc, argv);
  SilentBoxes boxes(Answer::No);
  auto form = StartedWindow(boxes, argv[3]);
  const long before = StatusKiB("VmRSS:");
  Open(*form, argv[2]);
  std::printf("%ld %ld\n", before, StatusKiB("VmHWM:"));
  return 0;
}

// In a child of its own, under the memory bound: the resident memory of a window after each of
// eight stores of a thing with a large picture, each store a switch away after another Force typed.
// Every store keeps the thing's section before and after it for its undo; the edit history's bound
// keeps their sum in check.
void MeasureHistory(const std::string& folder, const std::string& catalogue) {
  const std::string file = folder + "/large-picture.prt";
  const std::string gif = LargeGif(30u << 20);
  WriteLargePictureThings(file, gif);
  const test::ChildResult child =
      test::RunProgram({QCoreApplication::applicationFilePath().toStdString(), "--history-peak", file, catalogue},
                       test::ChildOptions().WithMemoryLimit(kMemoryBound).WithTimeLimit(std::chrono::minutes(10)));
  if (!child.Exited(0)) {
    std::printf("memory of the stores: the child failed (exit %d, signal %d): %s\n", child.exitCode, child.signal,
                child.err.c_str());
    Figures().Add(
        {.name = "peak resident memory of eight stores of a thing with a large picture", .unit = Unit::Megabytes});
    return;
  }
  std::printf("resident memory after each store of a thing with a %.1f MB picture (MB):",
              static_cast<double>(gif.size()) / 1e6);
  std::istringstream lines(child.out);
  std::vector<long> kib;
  for (long value = 0; lines >> value;) kib.push_back(value);
  for (std::size_t i = 0; i + 1 < kib.size(); ++i) std::printf(" %.0f", static_cast<double>(kib[i]) * 1024.0 / 1e6);
  if (!kib.empty()) std::printf("; peak %.0f MB", static_cast<double>(kib.back()) * 1024.0 / 1e6);
  std::printf("\n");
  Figures().Add({.name = "peak resident memory of eight stores of a thing with a large picture",
                 .values = kib.empty() ? std::vector<double>{}
                                       : std::vector<double>{static_cast<double>(kib.back()) * 1024.0 / 1e6},
                 .unit = Unit::Megabytes});
}

// The child of MeasureHistory: prints the resident memory after each store, then the peak, in KiB.
int StoreForHistory(int argc, char** argv) {
  QApplication application(argc, argv);
  SilentBoxes boxes(Answer::No);
  auto form = StartedWindow(boxes, argv[3]);
  Open(*form, argv[2]);
  QComboBox* list = form->findChild<QComboBox*>("ThingCombo");
  auto* force = form->findChild<QLineEdit*>("ForceEdit");
  const int large = list->findText("large");
  const int small = list->findText("small0");
  for (int store = 1; store <= 8; ++store) {
    Switch(*form, large);
    force->setFocus();
    force->selectAll();
    const QString digit = QString::number(store % 10);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + store % 10, Qt::NoModifier, digit);
    QCoreApplication::sendEvent(force, &key);
    Switch(*form, small);
    std::printf("%ld\n", StatusKiB("VmRSS:"));
  }
  std::printf("%ld\n", StatusKiB("VmHWM:"));
  return 0;
}

void BoundMemory() {
  rlimit limit{kMemoryBound, kMemoryBound};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::perror("setrlimit");
}

}  // namespace
}  // namespace tolvek::bench

int main(int argc, char** argv) {
  using namespace tolvek;
  using namespace tolvek::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BoundMemory();
  if (argc == 4 && std::strcmp(argv[1], "--open-peak") == 0) return OpenForPeak(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--history-peak") == 0) return StoreForHistory(argc, argv);
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 31;
  const std::string parts = argc > 2 ? argv[2] : "all";
  QTemporaryDir folder;
  const std::string catalogue = folder.filePath("db.sqlite").toStdString();
  std::vector<std::string> pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(BandsGif(30, 8, 10, i));
  WriteBenchCatalogue(catalogue, 10, pictures);
  std::printf("platform %s\n", qPrintable(application.platformName()));
  SilentBoxes boxes(Answer::No);

  if (parts == "all" || parts == "many") {
    const BenchFile large = WriteSmallThings(folder.filePath("large.prt").toStdString(), 50000);
    const BenchFile small = WriteSmallThings(folder.filePath("small.prt").toStdString(), 5);
    std::printf("a %s (%zu bytes) and a %s\n", large.description.c_str(), large.bytes, small.description.c_str());
    MeasurePeak(large, catalogue);
    MeasureOpen(boxes, catalogue, large, std::max(3, rounds / 4), OpenBaseline::Read);
    MeasureSwitch(boxes, catalogue, large, small, rounds, "1.5");
  }
  if (parts == "all" || parts == "tiny") {
    const BenchFile tiny = WriteTinySections(folder.filePath("tiny.prt").toStdString(), 2000000);
    const BenchFile ten = WriteTinySections(folder.filePath("ten.prt").toStdString(), 10);
    std::printf("a %s (%zu bytes) and a %s\n", tiny.description.c_str(), tiny.bytes, ten.description.c_str());
    MeasurePeak(tiny, catalogue);
    MeasureOpen(boxes, catalogue, tiny, std::max(3, rounds / 4), OpenBaseline::OnePass);
    MeasureSwitch(boxes, catalogue, tiny, ten, std::max(5, rounds / 3), "2");
    MeasureListUse(boxes, catalogue, tiny);
  }
  if (parts == "all" || parts == "history") MeasureHistory(folder.path().toStdString(), catalogue);
  return Figures().ExitStatus();
}
