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

// What the program does with a signal whose default would end it on the
// spot, leaving a radio in programming mode and the terminal raw.
enum class Reaction {
  kEnd,     // recorded: the program ends in order
  kIgnore,  // a write into a closed pipe fails with EPIPE and is reported
};

// One signal the handler is installed for, and what was there before.
struct Watched {
  int number;
  Reaction reaction;
  bool installed = false;
  struct sigaction saved {};
};
// SIGINT and SIGQUIT come from the keyboard of a batch command's terminal;
// the interactive program's raw terminal gives Ctrl+C and Ctrl+\ as keys, so
// there only kill sends them. SIGUSR1 and SIGUSR2 mean nothing to the
// program: they end it in order like the others.
Watched watched[] = {
    {SIGTERM, Reaction::kEnd},  {SIGHUP, Reaction::kEnd},  {SIGINT, Reaction::kEnd},
    {SIGQUIT, Reaction::kEnd},  {SIGUSR1, Reaction::kEnd}, {SIGUSR2, Reaction::kEnd},
    {SIGPIPE, Reaction::kIgnore},
};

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
  sa.sa_handler = w.reaction == Reaction::kEnd ? OnTerminationSignal : SIG_IGN;
  sigemptyset(&sa.sa_mask);
  for (const Watched& other : watched) {
    if (other.reaction == Reaction::kEnd) sigaddset(&sa.sa_mask, other.number);
  }
  // No SA_RESTART: a blocking wait returns so the loop can see the request.
  sa.sa_flags = 0;
  w.installed = sigaction(w.number, &sa, &w.saved) == 0;
}

}  // namespace

int InstallTerminationHandlers() {
  if (!MakeWakePipe()) return -1;
  if (!AnyInstalled()) ClearTerminationSignal();  // not ours: no handler was there
  for (Watched& w : watched) Install(w);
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
