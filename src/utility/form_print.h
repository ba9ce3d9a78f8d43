// Printing a window as it looks on the screen: its title and every text on
// it laid out in the print grid, written to a print file, and queued at the
// printer port. The form window's " &Print " (kCmdPrint) prints with a
// printer check after it, the print-all command's kCmdPrintQuiet without.
#pragma once

#include <string>

#include "forms/final_validation.h"
#include "toolkit/event.h"
#include "utility/utility_codes.h"

namespace qpt {

class PRINT_GRID;
class UI_WINDOW;
class UI_WINDOW_MANAGER;

inline constexpr const char* kPrintFileMessage =
    "ERROR! Failed to open temporary printf file.Check that there is space on your disk drive";
// kPrintFileMessage with the directory the file was to be made in.
std::string PrintFileMessage();

// Writes the objects of a window into the grid with the window's client
// area at (line, column): buttons, one-line texts and chosen choices as one
// line each, multi-line texts line by line, sub-windows and groups through
// their own objects; everything else (frame, menus, lists, bars) is left out.
void DrawIntoGrid(PRINT_GRID& grid, const UI_WINDOW& window, int line = 0, int column = 0);

// The print file of a window, or an empty text when a temporary file
// cannot be made.
std::string MakePrintFile(const UI_WINDOW& window);

// What printing one window came to (also what the form's print events
// return): kPrinterQueueFile when the print file was queued, else one of
// these.
inline constexpr EVENT_CODE kPrintNotQueued = 0;   // the printer queue is full
inline constexpr EVENT_CODE kPrintNoFile = S_ERROR;  // no temporary file

// Prints a window to the printer port of its event manager. A print file
// that cannot be made shows kPrintFileMessage; one the queue does not take
// is deleted and reported as kPrintNotQueued, for the caller to tell.
EVENT_CODE PrintWindow(UI_WINDOW& window);

// Makes FORM_WINDOW print itself on kCmdPrint and kCmdPrintQuiet.
void InstallFormPrinting();

// The print-all command: each form of the table of forms made, put on the
// screen, sent kCmdPrintQuiet and taken down, in Edit-menu order; then the printer
// check. It stops at the first form whose print file cannot be made (the
// message was shown: the others would fail alike).
void PrintAllForms(UI_WINDOW_MANAGER& windowManager, const EditFormMaker& makeForm = nullptr);

}  // namespace qpt
