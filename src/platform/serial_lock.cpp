#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/serial_port.h"

namespace qpt::platform {
namespace {

// The process id a UUCP lock file names, as text or as a binary int, when
// that process is alive and not this one; else 0.
long LiveLockFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long pid = std::strtol(text.c_str(), nullptr, 10);
  if (pid <= 0 && text.size() == sizeof(int)) {
    int binary = 0;
    text.copy(reinterpret_cast<char*>(&binary), sizeof binary);
    pid = binary;
  }
  if (pid <= 0 || pid == getpid()) return 0;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM ? pid : 0;
}

long LockingProcess(const std::string& device) {
  const std::string name = device.substr(device.find_last_of('/') + 1);
  for (const char* dir : {"/run/lock/", "/var/lock/"}) {
    if (const long pid = LiveLockFile(std::string(dir) + "LCK.." + name)) return pid;
  }
  return 0;
}

// Another process with a descriptor open on the device (what fuser finds):
// its id, or 0.
long OpenElsewhere(const struct stat& target) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  const std::string self = std::to_string(getpid());
  long found = 0;
  while (found == 0) {
    const dirent* e = readdir(proc);
    if (e == nullptr) break;
    const std::string pid = e->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) {
      continue;
    }
    const std::string fdDir = "/proc/" + pid + "/fd";
    DIR* fds = opendir(fdDir.c_str());
    if (fds == nullptr) continue;
    while (const dirent* f = readdir(fds)) {
      struct stat st {};
      if (f->d_name[0] == '.') continue;
      if (stat((fdDir + "/" + f->d_name).c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
          st.st_rdev == target.st_rdev) {
        found = std::strtol(pid.c_str(), nullptr, 10);
        break;
      }
    }
    closedir(fds);
  }
  closedir(proc);
  return found;
}

std::string CommandOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

DeviceHolder Held(long pid) {
  DeviceHolder holder;
  holder.held = true;
  holder.pid = pid;
  if (pid > 0) holder.command = CommandOf(pid);
  return holder;
}

}  // namespace

DeviceHolder FindDeviceHolder(const std::string& device) {
  if (device.empty()) return {};
  if (const long pid = LockingProcess(device)) return Held(pid);
  // Only a terminal is a serial port someone can hold: that /dev/null or a
  // file is open elsewhere says nothing about the radio's port.
  struct stat target {};
  if (stat(device.c_str(), &target) != 0 || !S_ISCHR(target.st_mode)) return {};
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == EBUSY ? Held(OpenElsewhere(target)) : DeviceHolder{};
  const bool terminal = isatty(fd) == 1;
  close(fd);
  if (!terminal) return {};
  if (const long pid = OpenElsewhere(target)) return Held(pid);
  return {};
}

bool DeviceHeldByOtherProcess(const std::string& device) { return FindDeviceHolder(device).held; }

std::string DeviceHolder::Describe() const {
  if (!held) return {};
  if (pid <= 0) return "another process";
  return "process " + std::to_string(pid) + (command.empty() ? "" : " (" + command + ")");
}

}  // namespace qpt::platform
