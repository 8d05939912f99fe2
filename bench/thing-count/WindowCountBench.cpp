// The window's costs that must not grow with the number of things, against baselines measured in
// the same run (median of paired ratios):
//   a thing switch in a file of 50,000 small things, against the same switch in a file of 5;
//   opening the 50,000-thing file in the window (list filled, last thing loaded), against reading
//   the file's bytes into memory.
// Runs on the platform Qt is given (QT_QPA_PLATFORM; offscreen when unset); run it under xvfb-run
// for a real X server.
//
//   tolvek_bench_thing_count_window [ROUNDS]
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/window/BenchPictures.h"
#include "model/StatTable.h"
#include "ui/Boxes.h"
#include "ui/MainWindow.h"

namespace tolvek::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class SilentBoxes : public Boxes {
 public:
  void message(const QString&) override {}
  bool question(const QString&, const QString&) override { return false; }
  Answer questionWithCancel(const QString&) override { return Answer::No; }
  OutsideChangeAnswer outsideChangeQuestion(const QString&) override { return OutsideChangeAnswer::Cancel; }
  void error(const QString& text) override { std::fprintf(stderr, "error box: %s\n", qPrintable(text)); }
  std::optional<QString> inputText(const QString&, const QString&, int) override { return std::nullopt; }
  std::optional<QString> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> openPictureDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> savePictureDialog(const FileDialogRequest&) override { return std::nullopt; }
  void openUrl(const QString&) override {}
  int runModal(QDialog&) override { return 0; }
};

// Things of every key and no picture (about 480 bytes each), of type 5.
void WriteThings(const std::string& fileName, int things) {
  std::string text;
  for (int i = 0; i < things; ++i) {
    text += "[thing" + std::to_string(i) + "]\r\nName=Thing " + std::to_string(i) +
            "\r\nID=" + std::to_string(16000 + i) + "\r\nType=5\r\n";
    for (std::size_t s = 0; s < kStatCount; ++s)
      text += std::string(kStats[s].key) + "=" + std::to_string(i % 7) + "\r\n";
    text += "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
  }
  std::ofstream(fileName, std::ios::binary) << text;
}

std::string ReadBytes(const std::string& fileName) {
  std::string bytes;
  if (std::FILE* file = std::fopen(fileName.c_str(), "rb")) {
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  return bytes;
}

// Resident memory of the process in KiB (VmRSS).
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

std::unique_ptr<TForm1> StartedWindow(Boxes& boxes, const std::string& catalogue) {
  auto form = std::make_unique<TForm1>(boxes, catalogue);
  form->FormShow();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

void Open(TForm1& form, const std::string& fileName) {
  form.FilenameEdit1AfterDialog(QString::fromStdString(fileName), true);
  QCoreApplication::processEvents();
}

// Selects the entry as the user does and lets the window repaint.
double Switch(TForm1& form, int index) {
  QComboBox* list = form.findChild<QComboBox*>("ThingCombo");
  const auto start = Clock::now();
  list->setCurrentIndex(index);
  form.ThingComboChange();
  QCoreApplication::processEvents();
  return Ms(start);
}

}  // namespace
}  // namespace tolvek::bench

int main(int argc, char** argv) {
  using namespace tolvek;
  using namespace tolvek::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 31;
  QTemporaryDir folder;
  const std::string catalogue = folder.filePath("db.sqlite").toStdString();
  std::vector<std::string> pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(BandsGif(30, 8, 10, i));
  WriteBenchCatalogue(catalogue, 10, pictures);
  const std::string large = folder.filePath("large.prt").toStdString();
  const std::string small = folder.filePath("small.prt").toStdString();
  WriteThings(large, 50000);
  WriteThings(small, 5);
  std::printf("platform %s; files of 50,000 things (%zu bytes) and 5 things\n", qPrintable(application.platformName()),
              ReadBytes(large).size());

  SilentBoxes boxes;
  {
    // First, so that no memory freed by earlier runs is reused.
    const double fileBytes = static_cast<double>(ReadBytes(large).size());
    auto form = StartedWindow(boxes, catalogue);
    const long before = ResidentKiB();
    Open(*form, large);
    const double grown = static_cast<double>(ResidentKiB() - before) * 1024.0;
    std::printf("resident memory of the open 50,000-thing file in the window: +%.1f MB (%.2f times the file)\n",
                grown / 1e6, grown / fileBytes);
  }
  std::vector<double> openMs, readMs, openRatios;
  for (int round = 0; round < std::max(3, rounds / 4); ++round) {
    double open = 0, read = 0;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn + round) % 2 == 0) {
        auto form = StartedWindow(boxes, catalogue);
        const auto start = Clock::now();
        Open(*form, large);
        open = Ms(start);
      } else {
        const auto start = Clock::now();
        const std::string bytes = ReadBytes(large);
        read = Ms(start);
        if (bytes.empty()) std::printf("nothing read\n");
      }
    }
    openMs.push_back(open);
    readMs.push_back(read);
    openRatios.push_back(open / read);
  }
  std::printf(
      "open of the 50,000-thing file in the window: %.1f ms; reading its bytes %.1f ms; ratio %.2f (target <= 3)\n",
      Median(openMs), Median(readMs), Median(openRatios));

  auto largeWindow = StartedWindow(boxes, catalogue);
  auto smallWindow = StartedWindow(boxes, catalogue);
  Open(*largeWindow, large);
  Open(*smallWindow, small);
  std::vector<double> largeMs, smallMs, ratios;
  for (int round = 0; round < rounds + 2; ++round) {
    // Between two things far apart in the large file, two in the small one.
    const double a = Switch(*largeWindow, round % 2 == 0 ? 100 : 49900);
    const double b = Switch(*smallWindow, round % 2 == 0 ? 1 : 3);
    if (round < 2) continue;
    largeMs.push_back(a);
    smallMs.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf("thing switch, 50,000 things: %.2f ms; 5 things: %.2f ms; ratio %.2f (target <= 1.5)\n", Median(largeMs),
              Median(smallMs), Median(ratios));
  return 0;
}
