// EXIT_WINDOW: "Exit QPT", the question the window manager's exit function
// (reached through "~Quit ") puts up. " &OK " ends the program (L_EXIT),
// "&Cancel" closes the window.
#pragma once

#include "shell/shell_codes.h"
#include "toolkit/window_manager.h"

namespace qpt {

class EXIT_WINDOW : public UI_WINDOW {
 public:
  // Centred on a screen of columns x lines cells.
  EXIT_WINDOW(int columns, int lines);
};

// The window manager's exit function: adds an EXIT_WINDOW (or brings the
// one already open to the front) and returns -7.
EVENT_CODE OpenExitWindow(UI_WINDOW_MANAGER& windowManager);

}  // namespace qpt
