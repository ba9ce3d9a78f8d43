// Wakes the main loop when SIGTERM or SIGHUP asks the program to end: an
// event-manager device that waits on the signal pipe and then puts the end
// code, so that the program shuts down in order from wherever it waits.
#pragma once

#include "toolkit/device.h"

namespace qpt {

// The device type: a program device, never a key or mouse source.
inline constexpr EVENT_CODE E_TERMINATION = 95;

class TERMINATION_DEVICE : public UI_DEVICE {
 public:
  // Installs the signal handlers (see platform/signals.h).
  TERMINATION_DEVICE();
  ~TERMINATION_DEVICE() override;

  void Poll() override;
  int PollFd() const override { return reported_ ? -1 : fd_; }
  int WaitMs() const override;

 private:
  int fd_;
  bool reported_ = false;
};

// The signal that asked the program to end, or 0 (the loops check it).
int TerminationRequested();

}  // namespace qpt
