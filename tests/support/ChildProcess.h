#pragma once
// Work done in a forked child, and as the unprivileged user when this process is root (for whom
// no permission bit refuses a write).
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace tolvek::test {

// How a piece of work run in a child process ended.
struct ChildOutcome {
  bool finished = false;  // false: it ran past the hang guard and was killed
  bool signalled = false;
  int exitCode = 0;
  std::string report;       // what the work returned: empty when it went as it should
  long maxRssGrowthKb = 0;  // how far the child's peak resident memory rose during the work
};

// Runs work in a forked child: its return value comes back as the report. The hang guard kills a
// child that does not finish; it is a guard against hanging, not a measure of speed.
ChildOutcome RunInChild(const std::function<std::string()>& work,
                        std::chrono::seconds hangGuard = std::chrono::seconds(120));

// Runs work as the unprivileged user 65534 when this process is root, or as this user otherwise.
// Returns the work's report.
std::string RunUnprivileged(const std::function<std::string()>& work);
// Hands a file or folder to the unprivileged user when this process is root.
void GiveToUnprivilegedUser(const std::filesystem::path& path);

}  // namespace tolvek::test
