#include "settings/settings_keys.h"

#include "settings/settings.h"

namespace qpt {

std::int16_t ReadComPort() {
  std::int16_t port = 1;
  ReadSettingCode(kKeyComPort, port, 1);
  return port;
}

std::string ReadComDevice(std::int16_t port) {
  std::string path;
  if (port == 1) ReadSetting(kKeyCom1Device, path, kDevicePathLength, kDefaultCom1Device);
  if (port == 2) ReadSetting(kKeyCom2Device, path, kDevicePathLength, kDefaultCom2Device);
  return path;
}

}  // namespace qpt
