#include "platform/serial_ports.h"

#include <grp.h>
#include <libserialport.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>

namespace qpt::platform {
namespace {

std::string Text(const char* s) { return s != nullptr ? s : ""; }

std::string DescriptionOf(sp_port* port) {
  std::string text = Text(sp_get_port_description(port));
  if (sp_get_port_transport(port) == SP_TRANSPORT_USB) {
    const std::string maker = Text(sp_get_port_usb_manufacturer(port));
    const std::string product = Text(sp_get_port_usb_product(port));
    const std::string serial = Text(sp_get_port_usb_serial(port));
    std::string usb = maker;
    if (!product.empty()) usb += (usb.empty() ? "" : " ") + product;
    if (!usb.empty()) text = usb;
    if (!serial.empty()) text += " (" + serial + ")";
  }
  return text;
}

}  // namespace

std::vector<SerialPortInfo> ListSerialPorts() {
  std::vector<SerialPortInfo> out;
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) != SP_OK) return out;
  for (int i = 0; ports[i] != nullptr; ++i) {
    out.push_back({Text(sp_get_port_name(ports[i])), DescriptionOf(ports[i])});
  }
  sp_free_port_list(ports);
  std::sort(out.begin(), out.end(),
            [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.path < b.path; });
  return out;
}

std::string PermissionAdvice(const std::string& device) {
  struct stat st {};
  if (stat(device.c_str(), &st) != 0) return {};
  const group* g = getgrgid(st.st_gid);
  const std::string groupName = g != nullptr ? g->gr_name : std::to_string(st.st_gid);
  if ((st.st_mode & S_IRGRP) != 0 && (st.st_mode & S_IWGRP) != 0) {
    return "the group " + groupName + " may open " + device + ": add the user to it (usermod -aG " +
           groupName + " USER, then log in again)";
  }
  const passwd* owner = getpwuid(st.st_uid);
  return "only its owner " + (owner != nullptr ? std::string(owner->pw_name) : std::to_string(st.st_uid)) +
         " may open " + device;
}

}  // namespace qpt::platform
