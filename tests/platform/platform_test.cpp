// The OS pieces the program stands on: free memory, the user's shell, the
// termination signals.
#include "platform/memory.h"
#include "platform/os_shell.h"
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

namespace platform = qpt::platform;

std::uint64_t Fixed() { return 149999; }

TEST(FreeMemory, ProbeReplacesTheMeasureAndNullRestoresIt) {
  const platform::FreeMemoryProbe before = platform::SetFreeMemoryProbe(Fixed);
  EXPECT_EQ(platform::FreeMemory(), 149999u);
  EXPECT_EQ(platform::SetFreeMemoryProbe(before), &Fixed);
  EXPECT_GT(platform::FreeMemory(), 1000000u) << "a test machine has more than a megabyte free";
}

// In a child, cap the address space 64 MiB above what is mapped now: the
// measure must see that cap, not the machine's free memory.
TEST(FreeMemory, MeasureHonoursTheAddressSpaceLimit) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    const auto mapped = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    constexpr unsigned long long kRoom = 64ull << 20;
    struct rlimit lim {};
    lim.rlim_cur = lim.rlim_max = mapped + kRoom;
    if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(2);
    const std::uint64_t free = platform::MeasureFreeMemory();
    // A little may have been mapped since statm was read.
    _exit(free <= kRoom && free > kRoom - (8u << 20) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A scratch directory holding executable scripts, removed afterwards.
class ScratchScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qpt-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const char* shell = std::getenv("SHELL");
    savedShell_ = shell != nullptr ? shell : "";
    hadShell_ = shell != nullptr;
  }
  void TearDown() override {
    if (hadShell_) {
      setenv("SHELL", savedShell_.c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string Write(const std::string& name, const std::string& body, mode_t mode = 0755) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path) << body;
    chmod(path.c_str(), mode);
    return path;
  }
  std::string dir_;

 private:
  std::string savedShell_;
  bool hadShell_ = false;
};

TEST_F(ScratchScripts, ShellVariableIsOnlyEverAPath) {
  const std::string good = Write("good-sh", "#!/bin/sh\n");
  const std::string plain = Write("plain", "#!/bin/sh\n", 0644);
  struct Case {
    const char* name;
    std::string value;
    bool unset;
    std::string want;
  } const cases[] = {
      {"unset", "", true, "/bin/sh"},
      {"empty", "", false, "/bin/sh"},
      {"relative name", "sh", false, "/bin/sh"},
      {"command line", "/bin/sh -c 'touch x'", false, "/bin/sh"},
      {"missing file", dir_ + "/nothing", false, "/bin/sh"},
      {"not executable", plain, false, "/bin/sh"},
      {"executable", good, false, good},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::UserShellPath(c.unset ? nullptr : c.value.c_str()), c.want) << c.name;
  }
}

TEST_F(ScratchScripts, ShellRunsAndItsLastCommandStatusIsNotAFailure) {
  const std::string marker = dir_ + "/ran";
  setenv("SHELL", Write("sh-ok", "#!/bin/sh\ntouch '" + marker + "'\nexit 3\n").c_str(), 1);
  const platform::ShellOutcome out = platform::RunUserShell();
  EXPECT_TRUE(out.ok) << out.reason;
  EXPECT_EQ(access(marker.c_str(), F_OK), 0) << "the shell did not run";
}

TEST_F(ScratchScripts, ShellThatCannotStartOrIsKilledFails) {
  struct Case {
    const char* name;
    std::string body;
    std::string reasonHas;
  } const cases[] = {
      {"not a program", std::string("\x7f" "ELF garbage", 12), "Exec format error"},
      {"killed", "#!/bin/sh\nkill -KILL $$\n", "Killed"},
  };
  for (const auto& c : cases) {
    setenv("SHELL", Write(c.name, c.body).c_str(), 1);
    const platform::ShellOutcome out = platform::RunUserShell();
    EXPECT_FALSE(out.ok) << c.name;
    EXPECT_NE(out.reason.find(c.reasonHas), std::string::npos) << c.name << ": " << out.reason;
  }
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

TEST(TerminationSignals, RecordTheSignalAndWakeThePoller) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2}) {
    const int fd = platform::InstallTerminationHandlers();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::InstallTerminationHandlers(), fd) << "installing twice keeps one pipe";
    EXPECT_EQ(platform::TerminationSignal(), 0);
    EXPECT_FALSE(Readable(fd));
    raise(sig);  // handled, so the test process lives on
    EXPECT_EQ(platform::TerminationSignal(), sig) << strsignal(sig);
    EXPECT_TRUE(Readable(fd)) << strsignal(sig);
    platform::DrainTerminationWakeup();
    EXPECT_FALSE(Readable(fd));
    EXPECT_EQ(platform::TerminationSignal(), sig) << "draining keeps the request";
    platform::ClearTerminationSignal();
    EXPECT_EQ(platform::TerminationSignal(), 0);
    platform::RemoveTerminationHandlers();
  }
  for (const int sig : {SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGPIPE}) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(sig) << ": removal puts the old handler back";
  }
}

TEST(TerminationSignals, ABrokenPipeIsAnErrorNotTheEnd) {
  platform::InstallTerminationHandlers();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const char byte = 1;
  errno = 0;
  EXPECT_EQ(write(fds[1], &byte, 1), -1);  // the process lives on
  EXPECT_EQ(errno, EPIPE);
  EXPECT_EQ(platform::TerminationSignal(), 0);
  close(fds[1]);
  platform::RemoveTerminationHandlers();
}

// A signal recorded while no handler was ours is forgotten by the next
// installation.
TEST(TerminationSignals, NoStaleRequest) {
  platform::InstallTerminationHandlers();
  raise(SIGHUP);
  platform::RemoveTerminationHandlers();
  ASSERT_EQ(platform::TerminationSignal(), SIGHUP);
  platform::InstallTerminationHandlers();
  EXPECT_EQ(platform::TerminationSignal(), 0);
  platform::RemoveTerminationHandlers();
}

}  // namespace
