// A device of the event manager: polled between events, it puts what it has
// to say into the event queue. Keyboard, mouse and cursor are the toolkit's
// own; the program adds its serial-link and printer-port devices.
#pragma once

#include "toolkit/event.h"

namespace qpt {

class UI_EVENT_MANAGER;

class UI_DEVICE {
 public:
  UI_DEVICE(EVENT_CODE type, EVENT_CODE state) : type_(type), state_(state) {}
  virtual ~UI_DEVICE() = default;
  UI_DEVICE(const UI_DEVICE&) = delete;
  UI_DEVICE& operator=(const UI_DEVICE&) = delete;

  EVENT_CODE Type() const { return type_; }
  EVENT_CODE State() const { return state_; }
  bool On() const { return state_ != D_OFF; }

  // An event addressed to this device (its type, or E_DEVICE for all).
  // The base takes D_OFF and D_ON as raw codes and returns the state.
  virtual EVENT_CODE Event(const UI_EVENT& event);

  // Called by the event manager between events; puts events through
  // eventManager. Must not block.
  virtual void Poll() = 0;

  // A descriptor to wait on in poll() while the device is on, or -1.
  virtual int PollFd() const { return -1; }
  // How long the event manager may sleep before this device must be polled
  // again: -1 no limit, 0 it has work now, n milliseconds (a time-out due).
  virtual int WaitMs() const { return -1; }

  UI_EVENT_MANAGER* eventManager = nullptr;  // set by UI_EVENT_MANAGER::Add

 protected:
  void SetState(EVENT_CODE state) { state_ = state; }

 private:
  EVENT_CODE type_;
  EVENT_CODE state_;
};

}  // namespace qpt
