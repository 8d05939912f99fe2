// SPDX-License-Identifier: GPL-3.0-or-later
#include <ini.h>

#include <chrono>
#include <string>

#include "bench/peers/Peer.h"

namespace tolvek::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int Collect(void* user, const char* section, const char* name, const char* value) {
  static_cast<Reading*>(user)->Add(section, name, value);
  return 1;
}

int Measure(void* user, const char*, const char*, const char* value) {
  auto& longest = *static_cast<std::size_t*>(user);
  longest = std::max(longest, std::string_view(value).size());
  return 1;
}

// The longest value inih hands over from a line of 2,000 bytes: its line limit is fixed when the
// library is built (INI_MAX_LINE, INI_USE_STACK), and nothing at run time changes it.
std::size_t LongestValueOfALongLine() {
  const std::string text = "[s]\nk=" + std::string(2000, 'A') + "\n";
  std::size_t longest = 0;
  ini_parse_string(text.c_str(), Measure, &longest);
  return longest;
}

class Inih final : public Peer {
 public:
  std::string Name() const override { return "inih r55 (Debian build)"; }

  Timed ReadEveryKey(const std::string& path, bool digest) override {
    Timed timed;
    timed.reading.digesting = digest;
    const auto start = Clock::now();
    const int result = ini_parse(path.c_str(), Collect, &timed.reading);
    timed.seconds = SecondsSince(start);
    timed.reading.note = "values cut at " + std::to_string(LongestValueOfALongLine()) + " bytes";
    if (result != 0) timed.reading.note += ", first error on line " + std::to_string(result);
    return timed;
  }

  bool WriteOneKey(const std::string&, const std::string&, const std::string&, const std::string&, double&) override {
    return false;  // inih only reads
  }
};

}  // namespace

std::unique_ptr<Peer> InihPeer() { return std::make_unique<Inih>(); }

}  // namespace tolvek::bench
