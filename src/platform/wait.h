// Waiting for input on descriptors, and a pipe that wakes a waiting thread:
// the simulated radio waits on its line and on its stop request this way.
#pragma once

#include <initializer_list>

namespace qpt::platform {

// Waits until one of the descriptors has input (or was hung up), the
// time-out passes (-1: no limit) or a signal arrives. Returns the ready
// descriptors as bits (bit i for the i-th), 0 after a time-out or a signal,
// -1 when the wait itself fails.
int WaitForInput(std::initializer_list<int> descriptors, int timeoutMs);

// A pipe whose read end becomes readable once Notify is called.
class WakePipe {
 public:
  WakePipe();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  bool Valid() const { return read_ >= 0; }
  int ReadEnd() const { return read_; }
  void Notify();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace qpt::platform
