// EXIT_WINDOW: "Exit QPT", the question the window manager's exit function
// (reached through "~Quit ") puts up. " &OK " ends the program (L_EXIT),
// "&Cancel" closes the window. When the data holds changes that no data file
// has, it adds the warning New and Load give (kDataMayBeLostText), so that
// nobody quits without meaning to lose them.
#pragma once

#include "shell/shell_codes.h"
#include "toolkit/window_manager.h"

namespace qpt {

class EXIT_WINDOW : public UI_WINDOW {
 public:
  // Centred on a screen of columns x lines cells. With unsaved changes the
  // warning stands under its question (one line taller, as wide as it).
  EXIT_WINDOW(int columns, int lines, bool unsaved = false);
};

// The window manager's exit function: adds an EXIT_WINDOW (or brings the
// one already open to the front), saying whether the process's fields hold
// unsaved changes, and returns -7.
EVENT_CODE OpenExitWindow(UI_WINDOW_MANAGER& windowManager);

}  // namespace qpt
