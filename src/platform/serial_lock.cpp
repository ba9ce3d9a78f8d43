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

// A UUCP lock file names the holder's process id, as text or as a binary int.
bool LiveLockFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long pid = std::strtol(text.c_str(), nullptr, 10);
  if (pid <= 0 && text.size() == sizeof(int)) {
    int binary = 0;
    text.copy(reinterpret_cast<char*>(&binary), sizeof binary);
    pid = binary;
  }
  if (pid <= 0 || pid == getpid()) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool LockedByFile(const std::string& device) {
  const std::string name = device.substr(device.find_last_of('/') + 1);
  for (const char* dir : {"/run/lock/", "/var/lock/"}) {
    if (LiveLockFile(std::string(dir) + "LCK.." + name)) return true;
  }
  return false;
}

bool ExclusiveOpenRefused(const std::string& device) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return false;
  }
  return errno == EBUSY;
}

// Another process with a descriptor open on the device (what fuser finds).
bool OpenElsewhere(const std::string& device) {
  struct stat target {};
  if (stat(device.c_str(), &target) != 0 || !S_ISCHR(target.st_mode)) return false;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return false;
  const std::string self = std::to_string(getpid());
  bool found = false;
  while (!found) {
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
        found = true;
        break;
      }
    }
    closedir(fds);
  }
  closedir(proc);
  return found;
}

}  // namespace

bool DeviceHeldByOtherProcess(const std::string& device) {
  if (device.empty()) return false;
  return LockedByFile(device) || ExclusiveOpenRefused(device) || OpenElsewhere(device);
}

}  // namespace qpt::platform
