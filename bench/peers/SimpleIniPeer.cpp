// SPDX-License-Identifier: GPL-3.0-or-later
// Header-only, bytes passed through unconverted: the generic converter needs a ConvertUTF.h that
// Debian does not ship.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <chrono>

#include "bench/peers/Peer.h"

namespace tolvek::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Bytes as they are (no UTF-8), keys without blanks around "=", as close to the file as it goes.
void Configure(CSimpleIniA& ini) {
  ini.SetUnicode(false);
  ini.SetMultiKey(false);
  ini.SetSpaces(false);
}

class SimpleIni final : public Peer {
 public:
  std::string Name() const override { return "SimpleIni 4.19"; }

  Timed ReadEveryKey(const std::string& path, bool digest) override {
    Timed timed;
    timed.reading.digesting = digest;
    const auto start = Clock::now();
    CSimpleIniA ini;
    Configure(ini);
    if (ini.LoadFile(path.c_str()) < 0) timed.reading.note = "LoadFile failed";
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
      CSimpleIniA::TNamesDepend keys;
      ini.GetAllKeys(section.pItem, keys);
      for (const auto& key : keys)
        timed.reading.Add(section.pItem, key.pItem, ini.GetValue(section.pItem, key.pItem, ""));
    }
    timed.seconds = SecondsSince(start);
    return timed;
  }

  bool WriteOneKey(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, double& seconds) override {
    const auto start = Clock::now();
    CSimpleIniA ini;
    Configure(ini);
    ini.LoadFile(path.c_str());
    ini.SetValue(section.c_str(), key.c_str(), value.c_str());
    ini.SaveFile(path.c_str());
    seconds = SecondsSince(start);
    return true;
  }
};

}  // namespace

std::unique_ptr<Peer> SimpleIniPeer() { return std::make_unique<SimpleIni>(); }

}  // namespace tolvek::bench
