// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSettings>
#include <QString>
#include <chrono>

#include "bench/peers/Peer.h"

namespace tolvek::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Times Qt's QSettings in its INI format, from constructing the object to the last value read or
// the finished save. Reading enters one top-level group at a time and converts names and values
// from QString to UTF-8 before tallying them, so the conversions are part of the measured time.
// Writing addresses the key by a path of group and key.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class Settings final : public Peer {
 public:
  std::string Name() const override { return "QSettings (IniFormat, Qt " + std::string(qVersion()) + ")"; }

  Timed ReadEveryKey(const std::string& path, bool digest) override {
    Timed timed;
    timed.reading.digesting = digest;
    const auto start = Clock::now();
    QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
    for (const QString& group : settings.childGroups()) {
      // Makes childKeys and value relative to this group; without the matching endGroup the next
      // group would be looked up inside it.
      settings.beginGroup(group);
      const std::string section = group.toStdString();
      for (const QString& key : settings.childKeys()) {
        timed.reading.Add(section, key.toStdString(), settings.value(key).toString().toStdString());
      }
      settings.endGroup();
    }
    timed.seconds = SecondsSince(start);
    return timed;
  }

  bool WriteOneKey(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, double& seconds) override {
    const auto start = Clock::now();
    QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
    settings.setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
    // Forces the save now; otherwise it could wait until the object is destroyed, after the clock
    // was read.
    settings.sync();
    seconds = SecondsSince(start);
    return settings.status() == QSettings::NoError;
  }
};

}  // namespace

std::unique_ptr<Peer> QSettingsPeer() { return std::make_unique<Settings>(); }

}  // namespace tolvek::bench
