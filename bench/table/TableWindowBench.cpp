// SPDX-License-Identifier: GPL-3.0-or-later
// The things table window on files of 10,000 and 50,000 small things, each figure against a
// baseline measured in the same run, in turn with it: the name filter pasted and cleared, and a
// sort by a text column and by a stat, each until the table is painted, against the engine's open
// of the same file; Ctrl+Enter over the whole of a stat's column, until the file is replaced
// against one durable write of it, and from then until the new values are painted against the
// engine's open. One name in six holds the filtered word, so the rows it keeps lie scattered.
// The open reads into memory that no earlier round faulted in (the free memory is handed back to
// the system first, untimed), as an open in a fresh process does.
// Runs on the platform Qt is given (offscreen when unset); prints the medians and the median of the
// rounds' ratios with each target; exits with 1 when a target is missed.
//
//   tolvek_bench_table_window [FOLDER] [ROUNDS] [all|filter|sort|fill] [THINGS]
//   (FOLDER: where the files go, the system's temporary folder; THINGS: one size instead of both)

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/baselines/Baselines.h"
#include "bench/baselines/Figures.h"
#include "bench/baselines/Timing.h"
#include "bench/window/BenchPictures.h"
#include "bench/window/SilentBoxes.h"
#include "model/StatTable.h"
#include "ui/EditHistory.h"
#include "ui/MainWindow.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace {

namespace bench = tolvek::bench;
using bench::Clock;
using bench::Ms;

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Six words in turn, so that one name in six holds each.
const char* const kNameWords[] = {"Шлем", "Меч", "Щит", "Кольцо", "Посох", "Амулет"};

// Things of every key and no picture, as the store writes them, named by the six words in turn.
std::size_t WriteNamedThings(const std::filesystem::path& path, int things) {
  std::string text;
  std::string words[6];
  for (int w = 0; w < 6; ++w) words[w] = tolvek::ToWindows1251(QString::fromUtf8(kNameWords[w]));
  for (int i = 0; i < things; ++i) {
    const std::string number = std::to_string(i);
    text += "[thing" + number + "]\r\nName=" + words[i % 6] + " " + number + "\r\nID=" + std::to_string(16000 + i) +
            "\r\nType=5\r\n";
    for (std::size_t s = 0; s < tolvek::kStatCount; ++s)
      text += std::string(tolvek::kStats[s].key) + "=" + std::to_string((i * 7 + static_cast<int>(s)) % 13) + "\r\n";
    text += "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
  }
  bench::DurableWrite(path, text);
  return text.size();
}

// Counts the paints of a widget, so that a change can be waited for until it is on the screen.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }
  void Reset() { paints_ = 0; }
  // Processes events until a paint has come since the last Reset.
  void Wait() const {
    QElapsedTimer waited;
    waited.start();
    while (paints_ == 0) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      Check(waited.elapsed() < 60000, "the table was never painted");
    }
  }

 private:
  int paints_ = 0;
};

struct Figure {
  std::string what;
  int things = 0;
  std::string baseline;
  bench::PairedMedians medians;
  double target = 0;  // of the ratio; 0: none at this size
};

std::string Counted(int count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The operation and its baseline in turn, rounds times, each round preceded by prepare (not
// timed), the order swapped every other round; each of the two says how long it took.
bench::PairedMedians Paired(int rounds, const std::function<double()>& baselineMs,
                            const std::function<double()>& operationMs, const std::function<void()>& prepare) {
  std::vector<double> operations, baselines, ratios;
  for (int round = 0; round < rounds; ++round) {
    prepare();
    double a = 0, b = 0;
    if (round % 2 == 0) {
      b = baselineMs();
      a = operationMs();
    } else {
      a = operationMs();
      b = baselineMs();
    }
    operations.push_back(a);
    baselines.push_back(b);
    ratios.push_back(a / b);
  }
  return {bench::Median(operations), bench::Median(baselines), bench::Median(ratios), operations, baselines, ratios};
}

// The engine's open of the file into fresh pages: the memory freed so far goes back to the
// system before the timed open, so that the bytes read fault in pages as in a fresh process.
double FreshOpenMs(const std::filesystem::path& file) {
  malloc_trim(0);
  return Ms([&] { bench::EngineOpen(file.string()); });
}

int Column(const char* key) {
  for (int column = 0; column < tolvek::kTableColumnCount; ++column) {
    if (tolvek::KeyOfTableColumn(column) == QString::fromLatin1(key)) return column;
  }
  throw std::runtime_error(std::string("no column ") + key);
}

// The table window of a main window that has the file open, shown and painted.
class OpenTable {
 public:
  OpenTable(const std::string& catalogue, const std::filesystem::path& file) : form_(boxes_, catalogue) {
    form_.FormShow();
    form_.show();
    form_.FilenameEdit1AfterDialog(QString::fromStdString(file.string()), true);
    QCoreApplication::processEvents();
    // Before the table's own handler, which shows the file again: the moment the file was replaced.
    QObject::connect(&form_.History().Stack(), &QUndoStack::indexChanged, [this] { replaced_ = Clock::now(); });
    form_.OpenThingsTable();
    table_ = form_.ThingsTable();
    Check(table_ != nullptr, "no table window");
    table_->show();
    paints_ = std::make_unique<PaintCount>(*table_->View().viewport());
    Settled([] {});
  }

  tolvek::ThingsTableWindow& Table() { return *table_; }
  QLineEdit& FilterEdit() { return *table_->findChild<QLineEdit*>(QStringLiteral("FilterEdit")); }
  // When the last change was recorded in the edit history.
  Clock::time_point Recorded() const { return replaced_; }

  // Runs the change and waits for the table's paint after it.
  void Painted(const std::function<void()>& change) {
    paints_->Reset();
    change();
    paints_->Wait();
  }
  // The same for a change that may leave the table as it was (not timed): a paint is asked for.
  void Settled(const std::function<void()>& change) {
    Painted([&] {
      change();
      table_->View().viewport()->update();
    });
  }

 private:
  bench::SilentBoxes boxes_{tolvek::Answer::No};
  tolvek::MainWindow form_;
  tolvek::ThingsTableWindow* table_ = nullptr;
  std::unique_ptr<PaintCount> paints_;
  Clock::time_point replaced_;
};

void MeasureFile(const std::string& catalogue, const std::filesystem::path& file, int things, int rounds,
                 const std::string& only, std::vector<Figure>& figures) {
  const auto wanted = [&](const char* part) { return only == "all" || only == part; };
  const std::size_t bytes = WriteNamedThings(file, things);
  const std::string original = bench::ReadWhole(file);
  std::printf("%s things, %zu bytes, %d rounds\n", Counted(things).c_str(), bytes, rounds);
  OpenTable window(catalogue, file);
  const auto open = [&] { return FreshOpenMs(file); };
  const auto add = [&](const std::string& what, const std::string& baseline, double target,
                       const bench::PairedMedians& medians) {
    figures.push_back({what, things, baseline, medians, target});
  };
  // A change of the filter or the order until the table is painted, against the open; prepared
  // (untimed) by another change. The target holds at 50,000 things; below, the time is to grow
  // no faster than the rows (see the growth rows).
  const auto againstOpen = [&](const std::string& what, const std::function<void()>& change,
                               const std::function<void()>& prepare) {
    add(what, "engine open", things >= 50000 ? 2.0 : 0,
        Paired(
            rounds, open, [&] { return Ms([&] { window.Painted(change); }); }, [&] { window.Settled(prepare); }));
  };

  tolvek::ThingsTableWindow& table = window.Table();
  QLineEdit& filter = window.FilterEdit();
  const QString word = QString::fromUtf8(kNameWords[0]);
  if (wanted("filter")) {
    againstOpen(
        "name filter pasted, one row in six kept", [&] { filter.setText(word); }, [&] { filter.setText(QString()); });
    againstOpen(
        "name filter cleared", [&] { filter.setText(QString()); }, [&] { filter.setText(word); });
    // The table's rows are worked out as they are first asked for: the first filter after the
    // file is shown again works out every row.
    againstOpen(
        "name filter pasted first after the file is shown", [&] { filter.setText(word); },
        [&] {
          filter.setText(QString());
          table.Reload();
        });
    window.Settled([&] { filter.setText(QString()); });
  }

  QTableView& view = table.View();
  const auto sortBy = [&](int column) {
    againstOpen(
        std::string("sort by ") + (column == tolvek::kTableNameColumn ? "name" : "a stat"),
        [&] { view.sortByColumn(column, Qt::AscendingOrder); }, [&] { view.sortByColumn(-1, Qt::AscendingOrder); });
  };
  if (wanted("sort")) {
    sortBy(tolvek::kTableNameColumn);
    sortBy(Column("Force"));
    againstOpen(
        "sort by a stat first after the file is shown", [&] { view.sortByColumn(Column("Force"), Qt::AscendingOrder); },
        [&] {
          view.sortByColumn(-1, Qt::AscendingOrder);
          table.Reload();
        });
    window.Settled([&] { view.sortByColumn(-1, Qt::AscendingOrder); });
  }
  if (!wanted("fill")) return;

  // Ctrl+Enter over the whole Force column: the file is replaced by the time the fill's undo step
  // is recorded, which moves the history's index.
  const int force = Column("Force");
  std::vector<double> writeMs, writeBaselineMs, writeRatios, paintMs, paintBaselineMs, paintRatios;
  for (int round = 0; round < rounds; ++round) {
    view.clearSelection();
    view.selectColumn(force);
    const QString text = QString::number(1000 + round);
    const auto fill = [&] {
      const auto start = Clock::now();
      window.Painted([&] { table.FillSelection(text); });
      const auto painted = Clock::now();
      const auto replaced = window.Recorded();
      Check(table.Model().CellText(0, force) == text, "the fill did not reach the table");
      writeMs.push_back(std::chrono::duration<double, std::milli>(replaced - start).count());
      paintMs.push_back(std::chrono::duration<double, std::milli>(painted - replaced).count());
    };
    const auto baselines = [&] {
      writeBaselineMs.push_back(Ms([&] { bench::DurableWrite(file.string() + ".copy", original); }));
      paintBaselineMs.push_back(open());
    };
    if (round % 2 == 0) {
      baselines();
      fill();
    } else {
      fill();
      baselines();
    }
    writeRatios.push_back(writeMs.back() / writeBaselineMs.back());
    paintRatios.push_back(paintMs.back() / paintBaselineMs.back());
  }
  std::filesystem::remove(file.string() + ".copy");
  add("Ctrl+Enter over a whole column: the file replaced", "one durable write", 1.5,
      {bench::Median(writeMs), bench::Median(writeBaselineMs), bench::Median(writeRatios), writeMs, writeBaselineMs,
       writeRatios});
  add("the same fill: then the new values painted", "engine open", 2.0,
      {bench::Median(paintMs), bench::Median(paintBaselineMs), bench::Median(paintRatios), paintMs, paintBaselineMs,
       paintRatios});
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  try {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const std::string catalogue = (folder / "tolvek-bench-table-window.sqlite").string();
    bench::WriteBenchCatalogue(catalogue, 10, {});
    const std::string only = argc > 3 ? argv[3] : "all";
    std::vector<int> sizes = {10000, 50000};
    if (argc > 4) sizes = {std::max(1, std::atoi(argv[4]))};
    std::vector<Figure> figures;
    for (const int things : sizes) {
      const std::filesystem::path file = folder / ("tolvek-bench-table-window-" + std::to_string(things) + ".prt");
      MeasureFile(catalogue, file, things, rounds, only, figures);
      std::filesystem::remove(file);
    }
    std::filesystem::remove(catalogue);

    bool missed = false;
    const auto verdict = [&](double ratio, double target) {
      if (target <= 0) return std::string("-");
      const bool ok = ratio <= target;
      missed |= !ok;
      char text[32];
      std::snprintf(text, sizeof text, "<= %.1fx %s", target, ok ? "ok" : "MISSED");
      return std::string(text);
    };
    std::printf("%-72s %9s %9s %7s  %-18s %s\n", "measured", "ms", "baseline", "ratio", "baseline", "target");
    for (const Figure& figure : figures) {
      const std::string what = figure.what + " (" + Counted(figure.things) + ")";
      std::printf("%-72s %9.1f %9.1f %6.2fx  %-18s %s\n", what.c_str(), figure.medians.operationMs,
                  figure.medians.baselineMs, figure.medians.ratio, figure.baseline.c_str(),
                  verdict(figure.medians.ratio, figure.target).c_str());
    }
    bench::FigureReport report("table-window");
    for (const Figure& figure : figures) {
      if (figure.target <= 0) continue;
      report.Add({.name = figure.what + " (" + Counted(figure.things) + ") / " + figure.baseline,
                  .values = figure.medians.ratios,
                  .target = bench::AtMost(figure.target)});
    }
    // Linear in the rows: each change at the larger size against the same at the smaller.
    for (const Figure& large : figures) {
      for (const Figure& small : figures) {
        if (small.what != large.what || small.things >= large.things) continue;
        const double rows = static_cast<double>(large.things) / small.things;
        const double growth = large.medians.operationMs / small.medians.operationMs;
        const std::string what = large.what + ", " + Counted(large.things) + " / " + Counted(small.things);
        const bool filterOrOrder = large.baseline == "engine open" && large.what.rfind("the same fill", 0) != 0;
        std::printf("%-72s %9.1f %9.1f %6.2fx  %-18s %s\n", what.c_str(), large.medians.operationMs,
                    small.medians.operationMs, growth, "the rows' growth",
                    verdict(growth, filterOrOrder ? rows : 0).c_str());
      }
    }
    return missed ? 1 : 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolvek_bench_table_window: %s\n", error.what());
    return 2;
  }
}
