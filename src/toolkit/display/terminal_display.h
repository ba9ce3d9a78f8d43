// The terminal through ncurses: raw mode, keypad and function keys, mouse,
// colours from the PC attributes, resize. Restores the terminal when
// destroyed, and through RestoreTerminal() from signal handling.
#pragma once

#include <memory>
#include <string>

#include "toolkit/display/display.h"

namespace qpt {

// Opens the terminal display; Installed() is false when standard input or
// output is not a terminal, TERM is not set or names a kind of terminal no
// terminfo entry describes, or the terminal cannot move its cursor (dumb);
// `whyNot` then says which, in words for the technician.
std::unique_ptr<UI_DISPLAY> CreateTerminalDisplay(std::string* whyNot = nullptr);

// Puts the terminal back to its normal mode if a terminal display is open.
// Safe to call more than once; the shell calls it on SIGTERM/SIGHUP.
void RestoreTerminal();

}  // namespace qpt
