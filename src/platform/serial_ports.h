// The serial ports of the machine, as libserialport finds them, with what
// they say about themselves (a USB adapter's maker and product), and who may
// open a port.
#pragma once

#include <string>
#include <vector>

namespace qpt::platform {

struct SerialPortInfo {
  std::string path;         // "/dev/ttyUSB0"
  std::string description;  // "FTDI FT232R USB UART (A50285BI)", "ttyS0"
};

// The ports found, ordered by path (empty when there are none, or the list
// cannot be had).
std::vector<SerialPortInfo> ListSerialPorts();

// For a device that refused us: which group may open it ("the group dialout
// may open /dev/ttyS0: add the user to it"), or what else can (its owner).
std::string PermissionAdvice(const std::string& device);

}  // namespace qpt::platform
