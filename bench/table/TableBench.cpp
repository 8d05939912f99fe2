// SPDX-License-Identifier: GPL-3.0-or-later
// The things table on the generated file of 10,000 things (about 115 MB), each figure against a
// baseline measured in the same run, in turn with it: the table read and painted against the
// engine's open of the same file; a sort by a stat and a filter keystroke against that open too
// (with their own limits in milliseconds); a fill of 1,000 cells (Ctrl+Enter: one write group,
// its sections captured before and after for the undo) against one durable write of the file.
// Runs offscreen; prints the medians and the median of the rounds' ratios; exits with 1 when a
// target is missed.
//
//   tolvek_bench_table [FOLDER] [ROUNDS]   (FOLDER: where the files go; the system's temporary folder)

#include <QApplication>
#include <QEventLoop>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/baselines/Baselines.h"
#include "bench/baselines/Figures.h"
#include "bench/baselines/Timing.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "ini/IniFile.h"
#include "model/ThingStore.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ThingColumns.h"
#include "ui/table/ThingThumbnails.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableEdits.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

namespace {

using tolvek::bench::Median;
using tolvek::bench::Ms;

namespace sheet = tolvek::sheet;
using tolvek::bench::DurableWrite;
using tolvek::bench::EngineOpen;
using tolvek::bench::ReadWhole;

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

struct Figure {
  std::string what;
  std::string baseline;
  double operationMs = 0;
  double baselineMs = 0;
  double ratio = 0;
  double targetRatio = 0;  // 0: none
  double targetMs = 0;     // 0: none
  std::vector<double> ratios = {};
  std::vector<double> operationRoundsMs = {};
};

// A figure of the operation against its baseline, measured in turn (MeasurePaired).
Figure Measure(const std::string& what, const std::string& baselineName, int rounds, double targetRatio,
               double targetMs, const std::function<void()>& baseline, const std::function<void()>& operation,
               const std::function<void(int)>& prepare = {}) {
  const auto medians = tolvek::bench::MeasurePaired(rounds, baseline, operation, prepare);
  Figure figure{what, baselineName, medians.operationMs, medians.baselineMs, medians.ratio, targetRatio, targetMs};
  figure.ratios = medians.ratios;
  figure.operationRoundsMs = medians.operationRoundsMs;
  return figure;
}

// The resident memory of the process now, in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

int StatColumn(const char* key) {
  for (int column = tolvek::kTableFirstStatColumn; column < tolvek::kTableRemainderColumn; ++column) {
    if (tolvek::KeyOfTableColumn(column) == QString::fromLatin1(key)) return column;
  }
  throw std::runtime_error("no column");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  try {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const std::filesystem::path file = folder / "tolvek-bench-table.prt";
    const std::size_t things = 10000;
    const auto generated = tolvek::bench::GenerateThingsFile(file.string(), things, 1);
    std::printf("%zu things, %zu bytes, %d rounds\n", generated.identifiers.size(), generated.bytes, rounds);
    const std::string original = ReadWhole(file);
    std::vector<Figure> figures;

    // The table read and painted: the model over a fresh snapshot, the view shown and drawn once.
    figures.push_back(Measure(
        "table ready and painted (10,000 rows)", "engine open", rounds, 2.0, 0, [&] { EngineOpen(file.string()); },
        [&] {
          tolvek::ThingsTableModel model;
          tolvek::ThingsTableFilter filter(model);
          QTableView view;
          view.setModel(&filter);
          view.setSortingEnabled(true);
          view.resize(1100, 600);
          model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::Read(file.string())));
          view.show();
          const QPixmap painted = view.grab();
          Check(!painted.isNull(), "not painted");
        }));

    tolvek::ThingsTableModel model;
    tolvek::ThingsTableFilter filter(model);
    model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::Read(file.string())));
    const int force = StatColumn("Force");
    figures.push_back(Measure(
        "sort 10,000 rows by a stat", "engine open", rounds, 0, 100, [&] { EngineOpen(file.string()); },
        [&] { filter.sort(force, Qt::DescendingOrder); }, [&](int) { filter.sort(-1); }));
    int keystroke = 0;
    figures.push_back(Measure(
        "filter keystroke (10,000 rows)", "engine open", rounds, 0, 50, [&] { EngineOpen(file.string()); },
        [&] { filter.SetText(keystroke % 2 == 0 ? QStringLiteral("thing0") : QStringLiteral("thing01")); },
        [&](int round) {
          keystroke = round;
          filter.SetText(round % 2 == 0 ? QStringLiteral("thing") : QStringLiteral("thing0"));
        }));

    // A fill of 1,000 cells: one write group through the edits, as Ctrl+Enter makes it.
    tolvek::ThingStoreHooks hooks;
    hooks.NewThingID = [] { return 1; };
    hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
    std::size_t recorded = 0;
    std::vector<tolvek::CellWrite> cells;
    for (std::size_t t = 0; t < 1000; ++t)
      cells.push_back({generated.identifiers[t * 10], sheet::kFirstStatColumn + 2, QString()});
    int fillRound = 0;
    const std::filesystem::path baselineFile = folder / "tolvek-bench-table-baseline.prt";
    {
      tolvek::ThingStore store(hooks);
      store.OpenThingsFile(file.string());
      tolvek::ThingsTableEdits::Hooks editHooks;
      editHooks.record = [&](const QString&, auto, auto) { ++recorded; };
      tolvek::ThingsTableEdits edits(store, editHooks);
      figures.push_back(Measure(
          "Ctrl+Enter fill of 1,000 cells", "one durable write", rounds, 1.5, 0,
          [&] { DurableWrite(baselineFile, original); },
          [&] { Check(!edits.WriteCells(QStringLiteral("fill"), cells).empty(), "nothing filled"); },
          [&](int round) {
            fillRound = round;
            for (tolvek::CellWrite& cell : cells) cell.text = QString::number(1000 + round);
          }));
      figures.push_back(Measure(
          "Ctrl+Enter fill of 1,000 cells and the table read again", "one durable write", rounds, 0, 0,
          [&] { DurableWrite(baselineFile, original); },
          [&] {
            Check(!edits.WriteCells(QStringLiteral("fill"), cells).empty(), "nothing filled");
            model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::Read(file.string())));
          },
          [&](int round) {
            for (tolvek::CellWrite& cell : cells) cell.text = QString::number(2000 + round);
          }));
    }
    (void)fillRound;

    // Scrolling the whole table top to bottom, a page at a time, the picture column drawn: the
    // first frames are decoded for the rows shown only, off the window's thread, and kept in a
    // cache bounded in bytes. Each page's pictures are waited for, and the cells they change
    // drawn, before the next page; the window's thread paints for part of that time only.
    {
      tolvek::ThingThumbnails thumbnails({});
      model.SetThumbnails(&thumbnails);
      QTableView view;
      view.setModel(&filter);
      view.resize(1100, 600);
      view.show();
      filter.SetText(QString());
      view.scrollTo(filter.index(0, tolvek::kTablePictureColumn));
      double paintingMs = 0;
      const auto drawWithPictures = [&] {
        paintingMs += Ms([&] { (void)view.grab(); });
        if (!thumbnails.Busy()) return;
        while (thumbnails.Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        paintingMs += Ms([] { QCoreApplication::processEvents(); });
      };
      drawWithPictures();
      paintingMs = 0;
      const double before = ResidentMb();
      double peak = before;
      int pages = 0;
      const double scrollMs = Ms([&] {
        QScrollBar* bar = view.verticalScrollBar();
        for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
          bar->setValue(value);
          drawWithPictures();
          ++pages;
          if (pages % 50 == 0) peak = std::max(peak, ResidentMb());
        }
      });
      peak = std::max(peak, ResidentMb());
      std::printf(
          "scrolling 10,000 rows top to bottom: %d pages in %.0f ms with their pictures (%.0f ms of it painting), "
          "resident %.0f MB before, %.0f MB at most (+%.1f MB), thumbnail cache %lld bytes\n",
          pages, scrollMs, paintingMs, before, peak, peak - before, static_cast<long long>(thumbnails.CachedBytes()));
      model.SetThumbnails(nullptr);
    }
    Check(recorded > 0, "nothing recorded");
    std::filesystem::remove(baselineFile);
    std::filesystem::remove(file);

    tolvek::bench::FigureReport report("table");
    for (const Figure& figure : figures) {
      char detail[64];
      std::snprintf(detail, sizeof detail, "%.1f / %.1f ms", figure.operationMs, figure.baselineMs);
      if (figure.targetMs > 0) {
        report.Add({.name = figure.what,
                    .values = figure.operationRoundsMs,
                    .unit = tolvek::bench::Unit::Milliseconds,
                    .target = tolvek::bench::AtMost(figure.targetMs)});
      } else {
        report.Add(
            {.name = figure.what + " / " + figure.baseline,
             .values = figure.ratios,
             .target = figure.targetRatio > 0 ? tolvek::bench::AtMost(figure.targetRatio) : tolvek::bench::Target{},
             .detail = detail});
      }
    }
    return report.ExitStatus();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolvek_bench_table: %s\n", error.what());
    return 2;
  }
}
