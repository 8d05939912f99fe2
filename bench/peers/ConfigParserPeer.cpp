// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "bench/peers/Peer.h"

namespace tolvek::bench {
namespace {

// Measures Python's configparser from outside, by running a script under python3 through the shell
// and parsing what it prints. Each argument is quoted for the shell, the command's standard output
// is gathered to its end, and the figures are extracted from that text in a fixed order. The
// seconds come from the script's output, so no clock runs on this side.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and reopens it: a'b becomes 'a'\''b'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Run(const std::string& command) {
  // With pclose as the deleter, the stream is closed and the child waited for on every way out,
  // exceptions included.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
  return output;
}

class ConfigParser final : public Peer {
 public:
  explicit ConfigParser(std::string script) : script_(std::move(script)) {}
  std::string Name() const override {
    std::string version = Run("python3 -V");
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
    return "configparser (" + version + ")";
  }

  Timed ReadEveryKey(const std::string& path, bool) override {
    std::istringstream output(Run("python3 " + Quoted(script_) + " read " + Quoted(path)));
    Timed timed;
    // The order must match what the script prints; a missing or malformed field leaves the stream
    // failed, which the next line turns into an exception.
    output >> timed.seconds >> timed.reading.keys >> timed.reading.valueBytes >> timed.reading.digest;
    if (!output) throw std::runtime_error("configparser_peer.py read failed");
    timed.reading.note = "read as Latin-1 text, timed inside Python";
    return timed;
  }

  bool WriteOneKey(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, double& seconds) override {
    std::istringstream output(Run("python3 " + Quoted(script_) + " write " + Quoted(path) + " " + Quoted(section) +
                                  " " + Quoted(key) + " " + Quoted(value)));
    output >> seconds;
    return static_cast<bool>(output);
  }

 private:
  std::string script_;
};

}  // namespace

std::unique_ptr<Peer> ConfigParserPeer(const std::string& script) { return std::make_unique<ConfigParser>(script); }

}  // namespace tolvek::bench
