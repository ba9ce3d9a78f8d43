// The event manager: a queue of events (room for 100 by default, which
// input may fill but the program's own events may pass) and the devices it
// polls between events.
//
// Get in mode 0 returns the next queued event, polling the devices while the
// queue is empty and, when no device has work, sleeping in poll() on the
// devices' descriptors (keyboard on the terminal, serial link) until one is
// readable or a device's time-out is due. Mode 9 takes a queued event
// without polling or waiting, or returns S_NO_EVENT (-2).
//
// An event whose type is E_DEVICE, or the type of a program device (not
// keyboard, mouse or cursor), is addressed to devices: Get hands it to them
// in queue order instead of returning it.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/clock.h"
#include "toolkit/device.h"
#include "toolkit/event.h"

namespace qpt {

class UI_DISPLAY;

// Get modes.
inline constexpr int Q_NORMAL = 0;   // wait, polling the devices
inline constexpr int Q_NO_BLOCK = 1; // poll once, do not wait
inline constexpr int Q_NO_POLL = 8;  // do not poll the devices
inline constexpr int Q_NO_WAIT_NO_POLL = Q_NO_BLOCK | Q_NO_POLL;  // 9

class UI_EVENT_MANAGER {
 public:
  static constexpr std::size_t kDefaultQueueSize = 100;
  // Longest sleep when no device asks for a shorter one.
  static constexpr int kIdleWaitMs = 1000;

  UI_EVENT_MANAGER(UI_DISPLAY* display, std::size_t queueSize = kDefaultQueueSize,
                   UI_CLOCK* clock = nullptr);
  ~UI_EVENT_MANAGER();
  UI_EVENT_MANAGER(const UI_EVENT_MANAGER&) = delete;
  UI_EVENT_MANAGER& operator=(const UI_EVENT_MANAGER&) = delete;

  // The event manager owns its devices; they are polled in the order added.
  UI_DEVICE* Add(std::unique_ptr<UI_DEVICE> device);
  std::unique_ptr<UI_DEVICE> Subtract(UI_DEVICE* device);
  UI_DEVICE* Device(EVENT_CODE type) const;  // the first of that type
  const std::vector<std::unique_ptr<UI_DEVICE>>& Devices() const { return devices_; }

  // 0 with the event, or S_NO_EVENT when the mode does not wait and nothing
  // is queued.
  EVENT_CODE Get(UI_EVENT& event, int mode = Q_NORMAL);
  // Puts at the end (or the front) of the queue. The capacity bounds input:
  // a key or mouse event is refused (false, with a beep) when the queue
  // holds that many events; every other event is always taken.
  bool Put(const UI_EVENT& event, bool atFront = false);
  std::size_t Count() const { return queue_.size(); }
  std::size_t Capacity() const { return capacity_; }
  void Clear() { queue_.clear(); }

  // Hands an event to the devices of its type (every device for E_DEVICE);
  // returns the last device's answer, or S_UNKNOWN when none took it.
  EVENT_CODE Event(const UI_EVENT& event);
  // Sets a device's state: D_OFF, D_ON; for the mouse also DM_NORMAL, DM_BUSY.
  EVENT_CODE DeviceState(EVENT_CODE type, EVENT_CODE state);

  // Polls every device once.
  void Poll();

  // What the devices wait on when none has work: their descriptors are
  // added to fds (once each) and timeoutMs lowered to the nearest time-out.
  void AddWaits(std::vector<pollfd>& fds, int& timeoutMs) const;

  UI_DISPLAY* Display() const { return display_; }
  UI_CLOCK& Clock() const { return *clock_; }

 private:
  bool AddressedToDevices(const UI_EVENT& event) const;
  bool TakeQueued(UI_EVENT& event);
  void Sleep();

  UI_DISPLAY* display_;
  std::size_t capacity_;
  UI_CLOCK* clock_;
  std::deque<UI_EVENT> queue_;
  std::vector<std::unique_ptr<UI_DEVICE>> devices_;
};

// Sleeps as Get does when no device has work, on the devices of several
// event managers at once (one loop serving several queues, each with its own
// devices), at most maxWaitMs, on the first manager's clock.
void WaitForDevices(std::span<UI_EVENT_MANAGER* const> managers, int maxWaitMs);

}  // namespace qpt
