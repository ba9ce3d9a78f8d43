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

// One signal the handler is installed for, and what was there before.
struct Watched {
  int number;
  bool installed = false;
  struct sigaction saved {};
};
Watched watched[] = {{SIGTERM}, {SIGHUP}, {SIGINT}};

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

bool AnyInstalled() {
  for (const Watched& w : watched) {
    if (w.installed) return true;
  }
  return false;
}

void Install(Watched& w) {
  if (w.installed) return;
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  for (const Watched& other : watched) sigaddset(&sa.sa_mask, other.number);
  // No SA_RESTART: a blocking wait returns so the loop can see the request.
  sa.sa_flags = 0;
  w.installed = sigaction(w.number, &sa, &w.saved) == 0;
}

}  // namespace

int InstallTerminationHandlers(bool interrupt) {
  if (!MakeWakePipe()) return -1;
  if (!AnyInstalled()) ClearTerminationSignal();  // not ours: no handler was there
  for (Watched& w : watched) {
    if (w.number != SIGINT || interrupt) Install(w);
  }
  return wakeRead;
}

void RemoveTerminationHandlers() {
  for (Watched& w : watched) {
    if (!w.installed) continue;
    sigaction(w.number, &w.saved, nullptr);
    w.installed = false;
  }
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
