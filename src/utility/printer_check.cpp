#include "utility/printer_check.h"

#include "platform/printer.h"
#include "toolkit/window_manager.h"
#include "utility/printer_port.h"

namespace qpt {

const char* PrinterStatusMessage(std::uint8_t status) {
  if (status & platform::kPrinterIoError) return "ERROR! Printer I/O Error";
  if (!(status & platform::kPrinterSelected)) return "ERROR! Printer not selected";
  if (status & platform::kPrinterOutOfPaper) return "ERROR! Printer not Ready";
  return nullptr;
}

void CheckPrinter(UI_WINDOW_MANAGER& windowManager) {
  PRINTER_PORT* port = FindPrinterPort(windowManager.EventManager());
  if (port == nullptr) return;
  if (const char* message = PrinterStatusMessage(port->Status())) {
    windowManager.ReportError(std::string(message) + " on " + PrinterLabel(*port));
  }
}

std::string PrinterLabel(PRINTER_PORT& port) {
  return "LPT" + std::to_string(port.Port() + 1) + " (" + port.Printer().Name() + ")";
}

std::string NotQueuedMessage(std::string_view what) {
  return "ERROR! Printer queue full: " + std::string(what) + " not queued";
}

}  // namespace qpt
