#include "link/radio_batch.h"

#include <cstdio>

#include "link/io_msg.h"
#include "link/radio_procedure.h"
#include "link/terminal_view.h"
#include "platform/serial_port.h"
#include "settings/settings_keys.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/event_manager.h"
#include "toolkit/termination_device.h"

namespace qpt {
namespace {

// The device a run uses and how its messages name it.
struct RunPort {
  std::int16_t number;
  std::string device;
  std::string label;
};

RunPort PortOf(const std::string& device) {
  if (!device.empty()) return {ComPortOf(device), device, PortLabel(ComPortOf(device), device)};
  const std::int16_t port = ReadComPort();
  const std::string path = ReadComDevice(port);
  return {port, path, PortLabel(port, path)};
}

}  // namespace

RadioBatchResult RunRadioBatch(MAPLIST& map, EVENT_CODE command,
                               const RadioBatchOptions& options) {
  const std::string& device = options.device;
  const RunPort port = PortOf(device);
  TerminalView view(port.label);
  RadioBatchResult result;
  // Only a device another process really holds is in use; the message says
  // which device and who has it.
  if (const platform::DeviceHolder holder = platform::FindDeviceHolder(port.device); holder.held) {
    result.message = "ERROR! The port is already in use by " + holder.Describe() + ".";
    view.ShowMessage(result.message);
    return result;
  }
  const auto display = UI_HEADLESS_DISPLAY::Text();
  UI_EVENT_MANAGER events(display.get());
  IO_MSG::PortResolver resolver;
  if (!device.empty()) resolver = [device](std::int16_t) { return device; };
  auto* io = static_cast<IO_MSG*>(events.Add(std::make_unique<IO_MSG>(resolver)));
  // A termination signal closes the radio window, which takes the radio out
  // of programming mode and closes the port.
  auto* signals = static_cast<TERMINATION_DEVICE*>(events.Add(std::make_unique<TERMINATION_DEVICE>(
      TERMINATION_DEVICE::Ending{E_FORM_CLOSE_REQUEST, false})));
  RadioProcedure procedure(map, command, events, view, [](std::int16_t) { return false; });
  if (!device.empty()) procedure.UsePort(1);
  procedure.UseTrace(options.trace);
  if (options.safe) procedure.UseSafety(options.safety);

  bool closing = false;
  events.Put(UI_EVENT(S_CURRENT));
  for (;;) {
    UI_EVENT e;
    events.Get(e, Q_NORMAL);
    if (e.type == S_CLOSE) break;
    procedure.Event(e);
    if (closing || events.Count() != 0) continue;
    // The run has come to rest: a batch run has no one to press Retry.
    switch (procedure.GetOutcome()) {
      case RadioProcedure::Outcome::kFinished:
        result.done = true;
        [[fallthrough]];
      case RadioProcedure::Outcome::kFailed:
      case RadioProcedure::Outcome::kStopped:
      case RadioProcedure::Outcome::kMismatch:
        closing = true;
        events.Put(UI_EVENT(kStepClose));
        break;
      default:
        break;
    }
  }
  result.interrupted = signals->Reported();
  if (result.interrupted) result.done = false;
  if (!result.done) {
    result.message = procedure.LastMessage();
    result.systemError = io->SystemError();
  }
  result.report = procedure.Report();
  return result;
}

RadioBatchResult RunRadioCommand(const char* name, MAPLIST& map, EVENT_CODE command,
                                 const RadioBatchOptions& options) {
  RadioBatchResult result = RunRadioBatch(map, command, options);
  if (result.done) return result;
  if (!result.systemError.empty()) {
    std::fprintf(stderr, "qpt %s: %s: %s\n", name, PortOf(options.device).label.c_str(),
                 result.systemError.c_str());
  }
  if (result.interrupted) std::fprintf(stderr, "qpt %s: interrupted; the port was closed\n", name);
  return result;
}

}  // namespace qpt
