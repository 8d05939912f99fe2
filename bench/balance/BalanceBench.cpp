// SPDX-License-Identifier: GPL-3.0-or-later
// The Баланс view of the things table on the generated file of 50,000 things (about 575 MB),
// against the table's open of the same file measured in the same run, in turn with it: the
// table's open is the file read as one snapshot, the model's rows made and the table view (with
// its frozen columns) shown and drawn once; the Баланс view's open is the view made over that
// model, its charts worked out for every row the filter shows, shown and drawn once. Target: the
// view opens within twice the table's open. Runs offscreen; prints the medians and the median of
// the rounds' ratios; exits with 1 when the target is missed.
//
//   tolvek_bench_balance [FOLDER] [ROUNDS] [THINGS]   (FOLDER: the system's temporary folder)

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/baselines/Timing.h"
#include "bench/things-file/ThingsFileGenerator.h"
#include "sheet/FileSnapshot.h"
#include "ui/table/BalanceView.h"
#include "ui/table/FrozenColumnsView.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

namespace {

namespace sheet = tolvek::sheet;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  try {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::size_t things = argc > 3 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[3]))) : 50000;
    const std::filesystem::path file = folder / "tolvek-bench-balance.prt";
    const auto generated = tolvek::bench::GenerateThingsFile(file.string(), things, 1);
    std::printf("%zu things, %zu bytes, %d rounds\n", generated.identifiers.size(), generated.bytes, rounds);

    tolvek::ThingsTableModel shownModel;
    tolvek::ThingsTableFilter shownFilter(shownModel);
    shownModel.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::Read(file.string())));
    const auto medians = tolvek::bench::MeasurePaired(
        rounds,
        [&] {
          tolvek::ThingsTableModel model;
          tolvek::ThingsTableFilter filter(model);
          tolvek::FrozenColumnsView view(tolvek::kTableNameColumn + 1);
          view.setModel(&filter);
          view.setSortingEnabled(true);
          view.resize(1100, 600);
          model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::Read(file.string())));
          view.show();
          Check(!view.grab().isNull(), "table not painted");
        },
        [&] {
          tolvek::BalanceView balance(shownModel, shownFilter);
          balance.resize(1100, 400);
          balance.show();
          Check(balance.Things().size() == things, "not every thing charted");
          Check(!balance.grab().isNull(), "view not painted");
        });
    std::filesystem::remove(file);

    const bool ok = medians.ratio <= 2.0;
    std::printf("%-44s %10s %10s %7s  %s\n", "measured", "ms", "baseline", "ratio", "target");
    std::printf("%-44s %10.1f %10.1f %6.2fx  <= 2.0x the table's open %s\n", "Баланс view open and painted",
                medians.operationMs, medians.baselineMs, medians.ratio, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolvek_bench_balance: %s\n", error.what());
    return 2;
  }
}
