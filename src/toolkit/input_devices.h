// The toolkit's devices over the display's input side: keyboard (type 10),
// mouse (30) and text cursor (50).
#pragma once

#include "toolkit/device.h"

namespace qpt {

class UI_DISPLAY;

class UI_KEYBOARD : public UI_DEVICE {
 public:
  explicit UI_KEYBOARD(UI_DISPLAY& display, EVENT_CODE state = D_ON);
  // Puts every waiting key while on, a redisplay after a resize, and the
  // exit function's code when the user closes the program's window.
  void Poll() override;
  int PollFd() const override;
  int WaitMs() const override;

 private:
  UI_DISPLAY& display_;
};

class UI_MOUSE : public UI_DEVICE {
 public:
  explicit UI_MOUSE(UI_DISPLAY& display, EVENT_CODE state = D_ON);
  // D_OFF, D_ON, and the pointer images DM_NORMAL, DM_BUSY.
  EVENT_CODE Event(const UI_EVENT& event) override;
  void Poll() override;
  int PollFd() const override;
  int WaitMs() const override;
  EVENT_CODE Image() const { return image_; }

 private:
  UI_DISPLAY& display_;
  EVENT_CODE image_ = DM_NORMAL;
};

// The text cursor: shown at the current field while on.
class UI_CURSOR : public UI_DEVICE {
 public:
  explicit UI_CURSOR(UI_DISPLAY& display, EVENT_CODE state = D_OFF);
  EVENT_CODE Event(const UI_EVENT& event) override;
  void Poll() override {}

 private:
  UI_DISPLAY& display_;
};

// Whether the cursor device (if any) lets the cursor show.
bool CursorAllowed(const class UI_EVENT_MANAGER* eventManager);

}  // namespace qpt
