// Which serial port is taken by another process (where a DOS program asked
// the mouse driver whether a serial mouse sat on COM1 or COM2).
#pragma once

#include <cstdint>
#include <string>

namespace qpt::platform {

// 1 when the device of COM1 is held by another process, else 2 when that of
// COM2 is, else 0.
std::int16_t SerialMousePort(const std::string& com1Device, const std::string& com2Device);

}  // namespace qpt::platform
