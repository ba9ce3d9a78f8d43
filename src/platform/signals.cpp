#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace qpt::platform {

namespace {

volatile sig_atomic_t receivedSignal = 0;
int wakeRead = -1;
int wakeWrite = -1;
bool installed = false;
struct sigaction savedTerm {};
struct sigaction savedHup {};

extern "C" void OnTerminationSignal(int sig) {
  const int savedErrno = errno;
  receivedSignal = sig;
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

bool MakeWakePipe() {
  if (wakeRead >= 0) return true;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  wakeRead = fds[0];
  wakeWrite = fds[1];
  return true;
}

}  // namespace

int InstallTerminationHandlers() {
  if (!MakeWakePipe()) return -1;
  if (!installed) {
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, SIGTERM);
    sigaddset(&sa.sa_mask, SIGHUP);
    // No SA_RESTART: a blocking wait returns so the loop can see the request.
    sa.sa_flags = 0;
    sigaction(SIGTERM, &sa, &savedTerm);
    sigaction(SIGHUP, &sa, &savedHup);
    installed = true;
  }
  return wakeRead;
}

void RemoveTerminationHandlers() {
  if (!installed) return;
  sigaction(SIGTERM, &savedTerm, nullptr);
  sigaction(SIGHUP, &savedHup, nullptr);
  installed = false;
}

int TerminationSignal() { return receivedSignal; }

void DrainTerminationWakeup() {
  if (wakeRead < 0) return;
  char buf[64];
  while (read(wakeRead, buf, sizeof buf) > 0) {
  }
}

void ClearTerminationSignal() {
  receivedSignal = 0;
  DrainTerminationWakeup();
}

}  // namespace qpt::platform
