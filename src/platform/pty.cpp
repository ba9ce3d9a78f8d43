#include "platform/pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qpt::platform {

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open() {
  Close();
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  char name[128] = {};
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
      ptsname_r(master_, name, sizeof name) != 0) {
    error_ = std::strerror(errno);
    Close();
    return false;
  }
  slavePath_ = name;
  const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t {};
  if (slave < 0 || tcgetattr(slave, &t) != 0) {
    error_ = std::strerror(errno);
    if (slave >= 0) close(slave);
    Close();
    return false;
  }
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&t, B4800);
  cfsetospeed(&t, B4800);
  tcsetattr(slave, TCSANOW, &t);
  close(slave);
  return true;
}

int PseudoTerminal::ReadMaster(char* buffer, int size) {
  if (master_ < 0) return 0;
  const ssize_t n = read(master_, buffer, static_cast<std::size_t>(size));
  if (n > 0) return static_cast<int>(n);
  return n < 0 && errno == EIO ? kHungUp : 0;
}

int PseudoTerminal::WriteMaster(std::string_view text) {
  if (master_ < 0 || text.empty()) return 0;
  const ssize_t n = write(master_, text.data(), text.size());
  return n > 0 ? static_cast<int>(n) : 0;
}

void PseudoTerminal::Close() {
  if (!linkPath_.empty()) {
    unlink(linkPath_.c_str());
    linkPath_.clear();
  }
  if (master_ >= 0) close(master_);
  master_ = -1;
  if (kept_ >= 0) close(kept_);
  kept_ = -1;
  slavePath_.clear();
}

void PseudoTerminal::TakeAway() {
  const int keep = master_ >= 0 ? open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)
                                : -1;
  Close();
  kept_ = keep;
}

bool PseudoTerminal::MakeLink(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      error_ = path + " exists and is not a symbolic link";
      return false;
    }
    unlink(path.c_str());
  }
  if (symlink(slavePath_.c_str(), path.c_str()) != 0) {
    error_ = path + ": " + std::strerror(errno);
    return false;
  }
  linkPath_ = path;
  return true;
}

}  // namespace qpt::platform
