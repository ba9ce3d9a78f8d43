#include "toolkit/event_manager.h"

#include <algorithm>

#include "toolkit/display/display.h"

namespace qpt {

UI_EVENT_MANAGER::UI_EVENT_MANAGER(UI_DISPLAY* display, std::size_t queueSize, UI_CLOCK* clock)
    : display_(display), capacity_(queueSize), clock_(clock ? clock : &SystemClock()) {}

UI_EVENT_MANAGER::~UI_EVENT_MANAGER() = default;

UI_DEVICE* UI_EVENT_MANAGER::Add(std::unique_ptr<UI_DEVICE> device) {
  if (!device) return nullptr;
  device->eventManager = this;
  devices_.push_back(std::move(device));
  return devices_.back().get();
}

std::unique_ptr<UI_DEVICE> UI_EVENT_MANAGER::Subtract(UI_DEVICE* device) {
  auto it = std::find_if(devices_.begin(), devices_.end(),
                         [device](const auto& d) { return d.get() == device; });
  if (it == devices_.end()) return nullptr;
  std::unique_ptr<UI_DEVICE> out = std::move(*it);
  devices_.erase(it);
  out->eventManager = nullptr;
  return out;
}

UI_DEVICE* UI_EVENT_MANAGER::Device(EVENT_CODE type) const {
  for (const auto& d : devices_) {
    if (d->Type() == type) return d.get();
  }
  return nullptr;
}

bool UI_EVENT_MANAGER::Put(const UI_EVENT& event, bool atFront) {
  // Input gives way: a key or a click that finds the queue full is refused
  // (the keyboard and the mouse leave theirs with the display until there
  // is room). What the program puts is never lost, full queue or not: a run
  // that waits for a step, a result or a close that was dropped would wait
  // for ever.
  if ((event.IsKey() || event.IsMouse()) && queue_.size() >= capacity_) {
    if (display_ != nullptr) display_->Beep();
    return false;
  }
  if (atFront) {
    queue_.push_front(event);
  } else {
    queue_.push_back(event);
  }
  return true;
}

EVENT_CODE UI_EVENT_MANAGER::Event(const UI_EVENT& event) {
  EVENT_CODE result = S_UNKNOWN;
  // Index loop: a device may add or remove devices while handling.
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    UI_DEVICE* d = devices_[i].get();
    if (event.type == E_DEVICE || d->Type() == event.type) result = d->Event(event);
  }
  return result;
}

EVENT_CODE UI_EVENT_MANAGER::DeviceState(EVENT_CODE type, EVENT_CODE state) {
  return Event(UI_EVENT::Raw(type, state));
}

void UI_EVENT_MANAGER::Poll() {
  for (std::size_t i = 0; i < devices_.size(); ++i) devices_[i]->Poll();
}

bool UI_EVENT_MANAGER::AddressedToDevices(const UI_EVENT& event) const {
  if (event.type == E_DEVICE) return true;
  if (event.type == E_KEY || event.type == E_MOUSE || event.type == E_CURSOR) return false;
  return Device(event.type) != nullptr;
}

bool UI_EVENT_MANAGER::TakeQueued(UI_EVENT& event) {
  while (!queue_.empty()) {
    UI_EVENT next = std::move(queue_.front());
    queue_.pop_front();
    if (AddressedToDevices(next)) {
      Event(next);
      continue;
    }
    event = std::move(next);
    return true;
  }
  return false;
}

void UI_EVENT_MANAGER::AddWaits(std::vector<pollfd>& fds, int& timeoutMs) const {
  for (const auto& d : devices_) {
    // A device that is off is not waited on: its input stays unread.
    const int fd = d->On() ? d->PollFd() : -1;
    if (fd >= 0 && std::none_of(fds.begin(), fds.end(), [fd](const pollfd& p) { return p.fd == fd; })) {
      fds.push_back(pollfd{fd, POLLIN, 0});
    }
    const int wait = d->WaitMs();
    if (wait >= 0) timeoutMs = std::min(timeoutMs, wait);
  }
}

void UI_EVENT_MANAGER::Sleep() {
  std::vector<pollfd> fds;
  int timeout = kIdleWaitMs;
  AddWaits(fds, timeout);
  if (timeout == 0) return;  // a device has work: poll again at once
  clock_->Wait(fds, timeout);
}

void WaitForDevices(std::span<UI_EVENT_MANAGER* const> managers, int maxWaitMs) {
  if (managers.empty()) return;
  std::vector<pollfd> fds;
  int timeout = std::min(maxWaitMs, UI_EVENT_MANAGER::kIdleWaitMs);
  for (const UI_EVENT_MANAGER* m : managers) m->AddWaits(fds, timeout);
  if (timeout <= 0) return;
  managers.front()->Clock().Wait(fds, timeout);
}

EVENT_CODE UI_EVENT_MANAGER::Get(UI_EVENT& event, int mode) {
  for (;;) {
    if (TakeQueued(event)) return 0;
    if (mode & Q_NO_POLL) return S_NO_EVENT;
    Poll();
    if (TakeQueued(event)) return 0;
    if (mode & Q_NO_BLOCK) return S_NO_EVENT;
    Sleep();
  }
}

}  // namespace qpt
