#include "tests/faults/FaultHarness.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "model/IniFile.h"

namespace tolvek::faults {
namespace {

constexpr uid_t kNobody = 65534;

long PeakRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

std::vector<std::string> OtherEntries(const std::filesystem::path& folder, const std::vector<std::string>& expected) {
  std::vector<std::string> others;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
  }
  std::sort(others.begin(), others.end());
  return others;
}

TmpfsMount::TmpfsMount(std::size_t bytes) : bytes_(bytes) {
  const std::string options = "size=" + std::to_string(bytes_) + ",mode=0777";
  mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
}

void TmpfsMount::Remount(bool readOnly) {
  const std::string options = "size=" + std::to_string(bytes_) + ",mode=0777";
  const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
  if (::mount("tmpfs", folder_.Path().c_str(), "tmpfs", flags, options.c_str()) != 0) {
    throw std::runtime_error("cannot remount " + folder_.Path().string());
  }
}

ChildOutcome RunInChild(const std::function<std::string()>& work, std::chrono::seconds hangGuard) {
  int report[2];
  if (::pipe(report) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(report[0]);
    const long before = PeakRssKb();
    std::string failure;
    try {
      failure = work();
    } catch (const std::exception& e) {
      failure = std::string("unexpected exception: ") + e.what();
    }
    const std::string message = std::to_string(PeakRssKb() - before) + "\n" + failure;
    (void)!::write(report[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(report[1]);
  ChildOutcome outcome;
  std::string message;
  const auto deadline = std::chrono::steady_clock::now() + hangGuard;
  for (char buffer[4096];;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{report[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      ::kill(child, SIGKILL);
      break;
    }
    const ssize_t got = ::read(report[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      outcome.finished = true;
      break;
    }
    message.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.signalled = WIFSIGNALED(status);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto newline = message.find('\n');
  if (newline != std::string::npos) {
    outcome.maxRssGrowthKb = std::atol(message.substr(0, newline).c_str());
    outcome.report = message.substr(newline + 1);
  } else {
    outcome.finished = false;
  }
  return outcome;
}

std::string RunUnprivileged(const std::function<std::string()>& work) {
  if (::geteuid() != 0) return work();
  const ChildOutcome outcome = RunInChild([&]() -> std::string {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      return "could not drop to an unprivileged user";
    }
    return work();
  });
  if (!outcome.finished || outcome.signalled) return "the unprivileged child did not finish";
  return outcome.report;
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0) {
    throw std::runtime_error("chown " + path.string());
  }
}

std::unique_ptr<ThingStore> MakeStore() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 16000; };
  hooks.PictureByID = [](std::int32_t) -> std::optional<std::string> { return std::nullopt; };
  auto store = std::make_unique<ThingStore>(std::move(hooks));
  store->SetTypeList({{"Weapons", 5}, {"Armour", 2}});
  return store;
}

Thing NumberedThing(int k) {
  Thing thing;
  thing.Identifier = NumberedIdentifier(k);
  thing.Name = "\xCC\xE5\xF7 " + std::to_string(k);  // "Меч k" in Windows-1251
  thing.ID = k;
  thing.Type = k % 2 == 0 ? 5 : 2;
  thing.Stats.fill("0");
  thing.Stats[2] = std::to_string(k);
  // Every fourth store refers to a stock picture; the others carry 0 to 1,499 bytes.
  if (k % 4 == 3) {
    thing.ImageID = 42 + k;
  } else {
    const std::size_t size = static_cast<std::size_t>(k) * 389 % 1500;
    for (std::size_t i = 0; i < size; ++i)
      thing.Picture.push_back(static_cast<char>((i * 31 + static_cast<std::size_t>(k)) & 0xFF));
  }
  return thing;
}

std::string NumberedIdentifier(int k) {
  static const char* const kIdentifiers[] = {"sword", "shield", "\xD8\xEB\xE5\xEC"};  // the last: "Шлем"
  return kIdentifiers[k % 3];
}

std::string ExpectWriteRefused(const std::function<void()>& store, const std::string& fileName) {
  try {
    store();
  } catch (const WriteError& error) {
    if (error.what() != "Unable to write to " + fileName) return std::string("wrong message: ") + error.what();
    return {};
  } catch (const std::exception& error) {
    return std::string("wrong error: ") + error.what();
  }
  return "the store was not refused";
}

}  // namespace tolvek::faults
