#include "shell/radio_commands.h"

#include "link/link_events.h"
#include "link/radio_window.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "toolkit/window_manager.h"

namespace qpt {

EVENT_CODE OpenRadio(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.windowManager == nullptr || window.mapList == nullptr) return event.type;
  window.StatusLine().SetText("");
  const EVENT_CODE mode = event.type == kCmdRead ? kCmdRead : kCmdProgram;
  OpenRadioWindow(*window.windowManager, *window.mapList, mode);
  return event.type;
}

}  // namespace qpt
