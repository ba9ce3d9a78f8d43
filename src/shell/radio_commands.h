// The Radio menu: reading a radio and programming it.
#pragma once

#include "toolkit/event.h"

namespace qpt {

class MAIN_WINDOW;

// kCmdRead and kCmdProgramNoValidation (Program, after the validation
// question): clears the status line and opens the radio window in read or
// program mode.
EVENT_CODE OpenRadio(MAIN_WINDOW& window, const UI_EVENT& event);

}  // namespace qpt
