// The serial port is held exclusively while it is open, and only then: a
// user who is not root can open it again once it is closed, in the same run
// (a second Radio > Read) and in the next one.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/serial_port.h"
#include "sim/simulated_radio.h"

namespace qpt {
namespace {

constexpr const char* kTestUser = "qpt-unprivileged";

// What the unprivileged side does, step by step; the exit status names the
// first step that went wrong (0: none).
enum Step { kFirstOpen = 1, kSecondRefused, kReopened, kReopenedInNewPort, kHeldAfterClose };

int Steps(const std::string& path) {
  platform::SerialPort first;
  if (first.Open(path) != 0) return kFirstOpen;
  platform::SerialPort second;
  if (second.Open(path) != platform::kSerialAlreadyOpen) return kSecondRefused;
  first.Close();
  if (first.Open(path) != 0) return kReopened;
  first.Close();
  if (second.Open(path) != 0) return kReopenedInNewPort;
  second.Close();
  if (platform::DeviceHeldByOtherProcess(path)) return kHeldAfterClose;
  return 0;
}

const char* StepName(int step) {
  switch (step) {
    case kFirstOpen: return "the first open failed";
    case kSecondRefused: return "a second open while the port is open was not refused";
    case kReopened: return "the port could not be opened again after closing";
    case kReopenedInNewPort: return "another port could not open the device after closing";
    case kHeldAfterClose: return "the closed device still counts as held";
    default: return "the child did not finish";
  }
}

// The user to run as: ourselves when not root, else a system user made for
// the test.
const passwd* UnprivilegedUser(std::string& why) {
  if (geteuid() != 0) return getpwuid(geteuid());
  if (const passwd* pw = getpwnam(kTestUser)) return pw;
  const std::string add = std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") +
                          kTestUser + " >/dev/null 2>&1";
  if (std::system(add.c_str()) != 0) {
    why = std::string("useradd could not make the user ") + kTestUser;
    return nullptr;
  }
  return getpwnam(kTestUser);
}

TEST(ExclusivePort, ClosingGivesTheExclusiveModeBack) {
  std::string why;
  const passwd* user = UnprivilegedUser(why);
  if (user == nullptr) GTEST_SKIP() << why;
  SimulatedRadio radio(RadioProtocol({}, SimIdentity{}));
  ASSERT_TRUE(radio.Open()) << radio.error();
  const std::string path = radio.DevicePath();
  // The device must be the user's to open at all.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0);
  }
  const uid_t uid = user->pw_uid;
  const gid_t gid = user->pw_gid;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
      _exit(100);
    }
    _exit(Steps(path));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "could not become " << user->pw_name;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "as " << user->pw_name << ": " << StepName(WEXITSTATUS(status));
}

}  // namespace
}  // namespace qpt
