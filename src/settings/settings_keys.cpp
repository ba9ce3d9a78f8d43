#include "settings/settings_keys.h"

#include "platform/printer.h"
#include "settings/settings.h"

#include <cstdlib>
#include <strings.h>

#include "platform/file_system.h"

namespace qpt {

namespace {
constexpr int kCodeTextLength = 64;  // as ReadSettingCode reads
}  // namespace

std::string DefaultFilePath() { return platform::HomeDirectory(); }

std::int16_t ReadComPort() {
  std::int16_t port = 1;
  ReadSettingCode(kKeyComPort, port, 1);
  return port;
}

std::string UserDataPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string base =
      data != nullptr && data[0] == '/' ? std::string(data) : DefaultFilePath() + "/.local/share";
  return base + "/qpt";
}

std::string DefaultBackupPath() { return UserDataPath() + "/backups"; }

std::string DefaultRegisterPath() { return UserDataPath() + "/fleet-register.csv"; }

std::string ReadBackupPath() {
  std::string path;
  ReadSetting(kKeyBackupPath, path, kDevicePathLength, DefaultBackupPath());
  return path.empty() ? DefaultBackupPath() : path;
}

bool ReadBackupFirst() {
  std::int16_t on = 1;
  ReadSettingCode(kKeyBackupFirst, on, 1);
  return on != 0;
}

std::string ReadTracePath() {
  std::string path;
  ReadSetting(kKeyTrace, path, kDevicePathLength, "");
  return path;
}

std::string ReadComDevice(std::int16_t port) {
  std::string path;
  if (port == 1) ReadSetting(kKeyCom1Device, path, kDevicePathLength, kDefaultCom1Device);
  if (port == 2) ReadSetting(kKeyCom2Device, path, kDevicePathLength, kDefaultCom2Device);
  return path;
}

std::int16_t ComPortOf(const std::string& device) {
  for (std::int16_t port = 1; port <= 2; ++port) {
    if (!device.empty() && ReadComDevice(port) == device) return port;
  }
  return 0;
}

std::string PortLabel(std::int16_t port, const std::string& device) {
  if (port != 1 && port != 2) return device;
  return "COM" + std::to_string(port) + " (" + device + ")";
}

namespace {

// The printer port a key names ("LPT1" 0 .. "LPT3" 2, any letter case);
// false for anything else, which names no printer port.
bool ReadLptSetting(const char* key, std::int16_t& port) {
  std::string text;
  ReadSetting(key, text, kCodeTextLength, "");
  return strncasecmp(text.c_str(), "LPT", 3) == 0 && SettingValueCode(text, port);
}

}  // namespace

std::int16_t ReadPrinterPort() {
  std::int16_t port = 0;
  if (!ReadLptSetting(kKeyPrinterPort, port) && !ReadLptSetting(kKeyLptPort, port)) port = 0;
  return port;
}

std::string ReadPrinterName(std::int16_t port) {
  static constexpr const char* kKeys[] = {kKeyLpt1Device, kKeyLpt2Device, kKeyLpt3Device};
  if (port < 0 || port > 2) port = 0;
  std::string name;
  ReadSetting(kKeys[port], name, kDevicePathLength, "");
  if (!name.empty()) return name;
  name = platform::CupsDefaultQueue();
  if (!name.empty()) return name;
  return "/dev/lp" + std::to_string(port);
}

}  // namespace qpt
