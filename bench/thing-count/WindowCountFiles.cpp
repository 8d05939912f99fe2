// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/thing-count/WindowCountFiles.h"

#include <fstream>

#include "model/StatTable.h"

namespace tolvek::bench {
namespace {

// Builds things files in memory, writes each in one go and describes it in a BenchFile, and reads
// single figures of the running process from /proc/self/status. Both writers end in Written, and
// their descriptions group the count's digits through Counted, so 50000 reads 50,000.
std::string Counted(int count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

BenchFile Written(const std::string& path, const std::string& text, std::string description, int things) {
  // Binary mode leaves every CR LF as built, so text.size() is the byte count to report; the
  // temporary stream closes at the end of this statement, before the caller can open the file.
  std::ofstream(path, std::ios::binary) << text;
  return {path, std::move(description), text.size(), things};
}

}  // namespace

BenchFile WriteSmallThings(const std::string& path, int things) {
  std::string text;
  for (int i = 0; i < things; ++i) {
    text += "[thing" + std::to_string(i) + "]\r\nName=Thing " + std::to_string(i) +
            "\r\nID=" + std::to_string(16000 + i) + "\r\nType=5\r\n";
    for (std::size_t s = 0; s < kStatCount; ++s)
      text += std::string(kStats[s].key) + "=" + std::to_string(i % 7) + "\r\n";
    text += "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
  }
  return Written(path, text, "file of " + Counted(things) + " small things", things);
}

BenchFile WriteTinySections(const std::string& path, int sections) {
  std::string text;
  // 12 bytes hold the brackets, the n, up to seven digits and CR LF.
  text.reserve(static_cast<std::size_t>(sections) * 12);
  for (int i = 0; i < sections; ++i) text += "[n" + std::to_string(i) + "]\r\n";
  return Written(path, text, "file of " + Counted(sections) + " tiny sections", sections);
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    // The field must be given with its colon, because words are split at white space only.
    if (word == field) {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

}  // namespace tolvek::bench
