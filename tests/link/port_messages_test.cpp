// What qpt read says about the port, the built binary: every message names
// the device and the COM name behind it; "already in use" only for a device
// another process holds, naming it; a permission refusal names the group
// that may open the port.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/pty.h"
#include "support/held_terminal.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

class PortMessages : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-port-messages-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  test::RunResult Read(const std::vector<std::string>& more) {
    std::vector<std::string> args = {"read", "-o", "x.dat"};
    args.insert(args.end(), more.begin(), more.end());
    return test::RunQpt(dir_, args);
  }
  std::string dir_;
};

TEST_F(PortMessages, MessagesNameTheDeviceAndItsComName) {
  const std::string none = dir_ + "/none";
  struct Case {
    const char* settings;  // %N: a device that is not there
    std::vector<std::string> args;
    std::vector<std::string> says;
  } const cases[] = {
      {"", {"--port", "/dev/null"},
       {"/dev/null: ERROR! ASYNCH. Invalid Port.", "qpt read: /dev/null: "}},
      {"COMPORT = \"COM2\"\nCOM2DEVICE = \"%N\"\n", {},
       {"COM2 (%N): ERROR! ASYNCH. Port not found.",
        "qpt read: COM2 (%N): No such file or directory"}},
      {"COM1DEVICE = \"%N\"\n", {"--port", "%N"}, {"COM1 (%N): ERROR! ASYNCH. Port not found."}},
  };
  const auto fill = [&](std::string text) {
    for (std::size_t at; (at = text.find("%N")) != std::string::npos;) text.replace(at, 2, none);
    return text;
  };
  for (const Case& c : cases) {
    test::WriteFile(dir_ + "/RCF.INI", fill(c.settings));
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(fill(a));
    const test::RunResult r = Read(args);
    EXPECT_EQ(r.status, 4) << r.err;
    for (const std::string& says : c.says) {
      EXPECT_NE(r.err.find(fill(says)), std::string::npos) << fill(says) << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find("already in use"), std::string::npos) << r.err;
  }
}

TEST_F(PortMessages, InUseOnlyWhenAnotherProcessHoldsTheDevice) {
  test::HeldTerminal held;
  ASSERT_TRUE(platform::DeviceHeldByOtherProcess(held.Path()));
  test::WriteFile(dir_ + "/RCF.INI", "COMPORT = \"COM2\"\nCOM2DEVICE = \"" + held.Path() + "\"\n");
  const test::RunResult r = Read({});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("COM2 (" + held.Path() + "): ERROR! The port is already in use by process " +
                       std::to_string(held.Holder())),
            std::string::npos)
      << r.err;
}

// A port only a group may open, tried by a user outside it.
TEST_F(PortMessages, PermissionRefusalNamesTheGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the port to a group";
  const char* user = "qpt-port-test";
  if (getpwnam(user) == nullptr &&
      std::system("useradd --system --no-create-home --shell /usr/sbin/nologin qpt-port-test "
                  ">/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "useradd could not make a user";
  }
  const passwd* pw = getpwnam(user);
  ASSERT_NE(pw, nullptr);
  const group* dialout = getgrnam("dialout");
  if (dialout == nullptr) GTEST_SKIP() << "no group dialout";
  platform::PseudoTerminal port;
  ASSERT_TRUE(port.Open());
  ASSERT_EQ(chown(port.SlavePath().c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(chmod(port.SlavePath().c_str(), 0660), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const uid_t uid = pw->pw_uid;
  const gid_t gid = pw->pw_gid;
  // A copy the user can reach: the build tree may lie under a folder only
  // root may enter.
  const std::string binary = dir_ + "/qpt";
  std::filesystem::copy_file(QPT_BINARY_DIR "/src/qpt", binary);
  ASSERT_EQ(chmod(binary.c_str(), 0755), 0);
  const std::string err = dir_ + "/err";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(100);
    if (chdir(dir_.c_str()) != 0 || freopen(err.c_str(), "w", stderr) == nullptr) _exit(101);
    execl(binary.c_str(), binary.c_str(), "read", "--port", port.SlavePath().c_str(), "-o",
          "x.dat", static_cast<char*>(nullptr));
    _exit(102);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_LT(WEXITSTATUS(status), 100) << "could not run as " << user;
  EXPECT_EQ(WEXITSTATUS(status), 4);
  const std::string said = test::ReadFile(err);
  EXPECT_NE(said.find("Permission denied; the group dialout may open " + port.SlavePath()),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("already in use"), std::string::npos) << said;
}

}  // namespace
}  // namespace qpt
