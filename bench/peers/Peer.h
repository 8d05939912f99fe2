// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One INI reader measured against the others on the same things file: reading every key, and
// writing one changed key back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::bench {

// What reading every key gave: how many keys and value bytes, and, when asked for, an order-free
// digest (the sum of the CRC-32s of every section, NUL, key, NUL, value) that tells a faithful
// reading from one that cut or changed values. The timed reading only counts.
struct Reading {
  bool digesting = false;
  std::size_t keys = 0;
  std::size_t valueBytes = 0;
  std::uint64_t digest = 0;
  std::string note;  // a limit of the reader that the figures reflect

  void Add(std::string_view section, std::string_view key, std::string_view value);
};

struct Timed {
  double seconds = 0;
  Reading reading;
};

class Peer {
 public:
  virtual ~Peer() = default;
  virtual std::string Name() const = 0;
  // Opens the file and reads every key of every section, timed from the open; digests the values
  // when asked to.
  virtual Timed ReadEveryKey(const std::string& file, bool digest) = 0;
  // Opens the file, sets one key of one section and saves the file, timed from the open. False
  // when the reader cannot write.
  virtual bool WriteOneKey(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value, double& seconds) = 0;
};

std::unique_ptr<Peer> OurEngine(bool oneView);
std::unique_ptr<Peer> SimpleIniPeer();
std::unique_ptr<Peer> InihPeer();
std::unique_ptr<Peer> QSettingsPeer();
// Python's configparser in a python3 process, timed inside Python.
std::unique_ptr<Peer> ConfigParserPeer(const std::string& script);

}  // namespace tolvek::bench
