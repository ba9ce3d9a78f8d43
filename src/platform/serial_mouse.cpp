#include "platform/serial_mouse.h"

#include "platform/serial_port.h"

namespace qpt::platform {

std::int16_t SerialMousePort(const std::string& com1Device, const std::string& com2Device) {
  if (DeviceHeldByOtherProcess(com1Device)) return 1;
  if (DeviceHeldByOtherProcess(com2Device)) return 2;
  return 0;
}

}  // namespace qpt::platform
