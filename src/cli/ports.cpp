// qpt ports: the machine's serial ports, one a line: the device, what it says
// about itself, and which COM name (COM1DEVICE, COM2DEVICE) points at it;
// then the COM names whose device is not among them.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "platform/serial_ports.h"
#include "settings/settings_keys.h"

namespace qpt::cli {

int RunPorts(int argc, char** argv) {
  CLI::App app("Lists the serial ports of this machine", "qpt ports");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  const std::vector<platform::SerialPortInfo> ports = platform::ListSerialPorts();
  if (ports.empty()) std::printf("no serial ports found\n");
  for (const platform::SerialPortInfo& port : ports) {
    const std::int16_t com = ComPortOf(port.path);
    std::printf("%-20s %-40s %s\n", port.path.c_str(), port.description.c_str(),
                com != 0 ? ("COM" + std::to_string(com)).c_str() : "");
  }
  for (std::int16_t com = 1; com <= 2; ++com) {
    const std::string device = ReadComDevice(com);
    bool found = false;
    for (const platform::SerialPortInfo& port : ports) found = found || port.path == device;
    if (!found) {
      std::printf("COM%d names %s, which is not among the serial ports found\n", com,
                  device.c_str());
    }
  }
  return kExitDone;
}

}  // namespace qpt::cli
