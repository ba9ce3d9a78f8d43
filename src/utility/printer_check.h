// The printer check after a print: the printer port's status read once and
// its fault shown, if it has one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qpt {

class PRINTER_PORT;
class UI_WINDOW_MANAGER;

// The message of a printer status: I/O error first, then not selected, then
// out of paper; nullptr when none of them.
const char* PrinterStatusMessage(std::uint8_t status);

// Reads the status of the window manager's printer port and shows its
// message with " &OK ", naming the port and its printer ("ERROR! Printer
// I/O Error on LPT1 (/dev/lp0)"). Nothing without a printer port.
void CheckPrinter(UI_WINDOW_MANAGER& windowManager);

// How a message names a printer port: "LPT1 (QPT_PDF)".
std::string PrinterLabel(PRINTER_PORT& port);

// Prints that the full queue did not take, told with what they were (a
// form's title, or "3 forms").
std::string NotQueuedMessage(std::string_view what);

}  // namespace qpt
