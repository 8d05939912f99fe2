// SPDX-License-Identifier: GPL-3.0-or-later
// A things file in a folder that everyone may write to (mode 1777, as the system's folder for
// temporary files): another user can put a link there in its place. The kernel refuses to follow
// such a link for anyone but its owner (fs.protected_symlinks), and the engine lets the kernel
// follow links, so a store by root does not write through it into a file of root's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ini/IniFile.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

constexpr const char* kProtectedLinks = "/proc/sys/fs/protected_symlinks";

// Turns the kernel's protection of links in sticky folders on for the life of the object, where
// this process may; puts the old setting back at the end.
class ProtectedLinks {
 public:
  ProtectedLinks() {
    old_ = Read();
    if (old_ == "0" && Write("1")) changed_ = true;
  }
  ~ProtectedLinks() {
    if (changed_) Write(old_);
  }
  ProtectedLinks(const ProtectedLinks&) = delete;
  ProtectedLinks& operator=(const ProtectedLinks&) = delete;

  bool On() const { return Read() == "1"; }

 private:
  static std::string Read() {
    std::ifstream in(kProtectedLinks);
    std::string value;
    in >> value;
    return value;
  }
  static bool Write(const std::string& value) {
    std::ofstream out(kProtectedLinks);
    out << value << '\n';
    out.close();
    return static_cast<bool>(out);
  }

  std::string old_;
  bool changed_ = false;
};

TEST(LinksInSharedFolders, AStoreDoesNotFollowAnotherUsersLinkToTheStoresOwnFile) {
  const ProtectedLinks protection;
  ScratchFolder folder;
  std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
  const std::string secret = folder.File("secret.prt");
  const std::string secretBytes = "[secret]\r\nk=1\r\n";
  WriteBytes(secret, secretBytes);
  ::chmod(secret.c_str(), 0600);
  const std::string shared = folder.File("shared");
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const std::string fileName = shared + "/things.prt";
  // Another user (when the test runs as root; the test's own user otherwise) puts the link there.
  const std::string made = RunUnprivileged([&]() -> std::string {
    return ::symlink(secret.c_str(), fileName.c_str()) == 0 ? "" : "the link could not be made";
  });
  ASSERT_EQ(made, "");

  const bool anotherUsersLink = ::geteuid() == 0;
  if (anotherUsersLink && protection.On()) {
    // The kernel refuses to follow the link (EACCES), and the store is refused with it.
    auto store = MakeStore();
    store->OpenThingsFile(fileName);
    EXPECT_EQ(ExpectWriteRefused([&] { store->StoreThing("sword", NumberedThing(0)); }, fileName), "");
    const ChildResult set = RunProgram({TOLVEK_PRT_PROGRAM, "set", fileName, "secret", "k", "2"});
    EXPECT_TRUE(!set.timedOut && set.signal == 0 && set.exitCode != 0) << set.err;
    EXPECT_EQ(ReadBytes(secret), secretBytes);
  } else {
    // Where the protection cannot be had, what is left to check is the engine's own part: it
    // writes the file that the kernel opened through the link, and leaves the link a link.
    ini::IniFile file(fileName);
    file.WriteString("secret", "j", "2");
    file.UpdateFile();
    EXPECT_EQ(ReadBytes(secret), "[secret]\r\nk=1\r\nj=2\r\n");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(fileName));
  EXPECT_EQ(std::filesystem::read_symlink(fileName).string(), secret);
  EXPECT_EQ(OtherEntries(shared, {"things.prt"}), std::vector<std::string>{});
  EXPECT_EQ(OtherEntries(folder.Path(), {"secret.prt", "shared"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvek::test
