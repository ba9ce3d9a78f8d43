// A screen of their own for forms made without one (the batch commands'
// final validation, the print of every form): an 80 x 25 headless text
// display with its event manager and window manager, laid out as the forms
// are when no display has been chosen.
#pragma once

#include <memory>

#include "toolkit/display/headless_display.h"
#include "toolkit/event_manager.h"
#include "toolkit/window_manager.h"

namespace qpt {

class HEADLESS_FORMS {
 public:
  HEADLESS_FORMS();
  HEADLESS_FORMS(const HEADLESS_FORMS&) = delete;
  HEADLESS_FORMS& operator=(const HEADLESS_FORMS&) = delete;

  UI_HEADLESS_DISPLAY& Display() { return *display_; }
  UI_EVENT_MANAGER& EventManager() { return events_; }
  UI_WINDOW_MANAGER& WindowManager() { return windows_; }

 private:
  std::unique_ptr<UI_HEADLESS_DISPLAY> display_;
  UI_EVENT_MANAGER events_;
  UI_WINDOW_MANAGER windows_;
};

}  // namespace qpt
