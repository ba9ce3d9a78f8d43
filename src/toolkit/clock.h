// Time and waiting for the event manager. Passed in as an interface so tests
// run the main loop with a fake clock and never really wait.
#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qpt {

class UI_CLOCK {
 public:
  virtual ~UI_CLOCK() = default;
  // Milliseconds on a monotonic clock.
  virtual std::int64_t NowMs() const = 0;
  // Whole seconds on the same clock (time-outs of the serial link).
  std::int64_t Seconds() const { return NowMs() / 1000; }
  // Blocks until one of `fds` is readable or `timeoutMs` has passed (-1: no
  // limit). Returns the number of descriptors ready, 0 on time-out, -1 on
  // error (EINTR counts as a time-out of 0 ready).
  virtual int Wait(std::span<pollfd> fds, int timeoutMs) = 0;
};

// The real clock: CLOCK_MONOTONIC and poll().
UI_CLOCK& SystemClock();

// A clock that moves only when asked. Wait() never blocks: it looks at the
// descriptors without waiting; when none is ready it runs the actions due
// within the time-out (moving the time to each), and otherwise moves the
// time on by the whole time-out.
class UI_FAKE_CLOCK : public UI_CLOCK {
 public:
  explicit UI_FAKE_CLOCK(std::int64_t startMs = 1'000'000) : now_(startMs) {}
  std::int64_t NowMs() const override { return now_; }
  int Wait(std::span<pollfd> fds, int timeoutMs) override;

  void Advance(std::int64_t ms) { now_ += ms; }
  // Runs `action` when the time reaches `atMs` during a Wait.
  void At(std::int64_t atMs, std::function<void()> action);

  struct WaitCall {
    std::int64_t atMs;     // the time the wait began
    int timeoutMs;         // the time-out asked for
    std::vector<int> fds;  // the descriptors waited on
    int ready;             // what Wait returned
  };
  const std::vector<WaitCall>& Waits() const { return waits_; }

 private:
  struct Pending {
    std::int64_t atMs;
    std::function<void()> action;
  };
  std::int64_t now_;
  std::vector<Pending> pending_;
  std::vector<WaitCall> waits_;
};

}  // namespace qpt
