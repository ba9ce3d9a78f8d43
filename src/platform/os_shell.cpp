#include "platform/os_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qpt::platform {

namespace {

// Ignores interrupt and quit in this process for as long as it lives, as a
// command processor call does while its child runs.
class IgnoreInteractiveSignals {
 public:
  IgnoreInteractiveSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~IgnoreInteractiveSignals() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  IgnoreInteractiveSignals(const IgnoreInteractiveSignals&) = delete;
  IgnoreInteractiveSignals& operator=(const IgnoreInteractiveSignals&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

// In the child: default signal handling back, then the shell. On failure the
// errno goes up the pipe and the child ends.
[[noreturn]] void ExecShell(const std::string& path, int errorPipe) {
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE}) {
    signal(sig, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const char* slash = std::strrchr(path.c_str(), '/');
  const std::string name = slash != nullptr ? slash + 1 : path;
  char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv);
  const int err = errno;
  [[maybe_unused]] const ssize_t n = write(errorPipe, &err, sizeof err);
  _exit(127);
}

// Waits for `pid`, through interruptions by signals.
int WaitFor(pid_t pid, int& status) {
  pid_t r;
  do {
    r = waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  return r < 0 ? errno : 0;
}

// Reads the child's exec errno from the pipe: 0 when exec succeeded.
int ExecError(int readEnd) {
  int err = 0;
  ssize_t n;
  do {
    n = read(readEnd, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

}  // namespace

std::string UserShellPath(const char* shellVariable) {
  if (shellVariable != nullptr && shellVariable[0] == '/' &&
      access(shellVariable, X_OK) == 0) {
    return shellVariable;
  }
  return "/bin/sh";
}

ShellOutcome RunUserShell() {
  const std::string path = UserShellPath(std::getenv("SHELL"));
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {false, std::strerror(errno)};
  IgnoreInteractiveSignals ignoring;
  const pid_t pid = fork();
  if (pid < 0) {
    const int err = errno;
    close(fds[0]);
    close(fds[1]);
    return {false, std::strerror(err)};
  }
  if (pid == 0) {
    close(fds[0]);
    ExecShell(path, fds[1]);
  }
  close(fds[1]);
  const int execErr = ExecError(fds[0]);
  close(fds[0]);
  int status = 0;
  if (const int waitErr = WaitFor(pid, status); waitErr != 0) {
    return {false, std::strerror(waitErr)};
  }
  if (execErr != 0) return {false, path + ": " + std::strerror(execErr)};
  if (WIFSIGNALED(status)) return {false, strsignal(WTERMSIG(status))};
  return {true, {}};
}

}  // namespace qpt::platform
