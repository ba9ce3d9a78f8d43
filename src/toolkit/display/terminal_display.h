// The terminal through ncurses: raw mode, keypad and function keys, mouse,
// colours from the PC attributes, resize. Restores the terminal when
// destroyed, and through RestoreTerminal() from signal handling.
#pragma once

#include "toolkit/display/display.h"

namespace qpt {

// Opens the terminal display; Installed() is false when standard input or
// output is not a terminal or ncurses cannot start.
std::unique_ptr<UI_DISPLAY> CreateTerminalDisplay();

// Puts the terminal back to its normal mode if a terminal display is open.
// Safe to call more than once; the shell calls it on SIGTERM/SIGHUP.
void RestoreTerminal();

}  // namespace qpt
