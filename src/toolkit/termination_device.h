// Wakes a waiting loop when a termination signal asks the program to end
// (platform/signals.h): an event-manager device that waits on the signal
// pipe and then puts its end event once, so that the program shuts down in
// order from wherever it waits. The interactive program ends on L_EXIT put
// ahead of the queue; a batch radio run closes its radio window with a close
// request.
#pragma once

#include "toolkit/device.h"

namespace qpt {

class TERMINATION_DEVICE : public UI_DEVICE {
 public:
  struct Ending {
    EVENT_CODE code = L_EXIT;  // the event put
    bool front = true;         // put ahead of what the queue holds
  };
  // Installs the signal handlers; the destructor removes them.
  explicit TERMINATION_DEVICE(Ending ending);
  TERMINATION_DEVICE() : TERMINATION_DEVICE(Ending{}) {}
  ~TERMINATION_DEVICE() override;

  void Poll() override;
  int PollFd() const override { return reported_ ? -1 : fd_; }
  int WaitMs() const override;

  // Whether a signal came and the end event was put.
  bool Reported() const { return reported_; }

 private:
  Ending ending_;
  int fd_;
  bool reported_ = false;
};

// The signal that asked the program to end, or 0 (the loops check it).
int TerminationRequested();

}  // namespace qpt
