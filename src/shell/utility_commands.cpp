#include "shell/utility_commands.h"

#include "shell/main_window.h"
#include "state/state.h"
#include "toolkit/window_manager.h"
#include "utility/colour_window.h"
#include "utility/defaults_dialog.h"
#include "utility/form_print.h"

namespace qpt {

EVENT_CODE OpenColours(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.windowManager == nullptr) return event.type;
  window.windowManager->Add(
      std::make_unique<COLOUR_WINDOW>(window.startupWindowPalette, window.startupBackground));
  changeFlags = static_cast<std::int16_t>(changeFlags | kColoursChanged);
  return event.type;
}

EVENT_CODE PrintAll(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.windowManager == nullptr) return event.type;
  PrintAllForms(*window.windowManager);
  return event.type;
}

EVENT_CODE OpenDefaults(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.windowManager != nullptr) {
    window.windowManager->Add(std::make_unique<DEFAULTS_WINDOW>());
  }
  return event.type;
}

}  // namespace qpt
