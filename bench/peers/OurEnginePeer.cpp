// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>

#include "bench/peers/Peer.h"
#include "ini/IniFile.h"

namespace tolvek::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Times the project's own INI engine on the two tasks of a peer, with the clock started before the
// file object is built so that opening counts. Reading walks the sections, then their keys, and
// hands each value to the shared tally. One flag decides whether that walk runs inside a single
// read group or as separate reads, and it also picks the name shown.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class OurPeer final : public Peer {
 public:
  explicit OurPeer(bool oneView) : oneView_(oneView) {}
  std::string Name() const override { return oneView_ ? "ours (one view)" : "ours (every read checks the file)"; }

  Timed ReadEveryKey(const std::string& path, bool digest) override {
    Timed timed;
    timed.reading.digesting = digest;
    const auto start = Clock::now();
    ini::IniFile file(path);
    // Both modes run this same walk, so their times differ only by the read group around it.
    auto readAll = [&] {
      std::vector<std::string> sections;
      file.ReadSections(sections);
      for (const std::string& section : sections) {
        for (const std::string& key : file.ReadKeys(section)) {
          timed.reading.Add(section, key, *file.ReadValue(section, key));
        }
      }
    };
    // A read group reads one version of the file, as the store's loads do.
    if (oneView_) {
      file.ReadGroup(readAll);
    } else {
      readAll();
    }
    timed.seconds = SecondsSince(start);
    return timed;
  }

  bool WriteOneKey(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, double& seconds) override {
    const auto start = Clock::now();
    ini::IniFile file(path);
    file.WriteString(section, key, value);
    // Called before the clock is read, so that saving is part of the figure.
    file.UpdateFile();
    seconds = SecondsSince(start);
    return true;
  }

 private:
  bool oneView_;
};

}  // namespace

std::unique_ptr<Peer> OurEngine(bool oneView) { return std::make_unique<OurPeer>(oneView); }

}  // namespace tolvek::bench
