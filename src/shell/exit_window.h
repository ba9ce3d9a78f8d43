// EXIT_WINDOW: "Exit QPT", the question the window manager's exit function
// (reached through "~Quit ") puts up. " &OK " ends the program (1000),
// "&Cancel" closes the window.
#pragma once

#include "toolkit/window_manager.h"

namespace qpt {

// What the exit function returns: nothing ends yet.
inline constexpr EVENT_CODE kExitFunctionResult = -7;

class EXIT_WINDOW : public UI_WINDOW {
 public:
  // Centred on a screen of columns x lines cells.
  EXIT_WINDOW(int columns, int lines);
};

// The window manager's exit function: adds an EXIT_WINDOW (or brings the
// one already open to the front) and returns -7.
EVENT_CODE OpenExitWindow(UI_WINDOW_MANAGER& windowManager);

}  // namespace qpt
