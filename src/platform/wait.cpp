#include "platform/wait.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace qpt::platform {

int WaitForInput(std::initializer_list<int> descriptors, int timeoutMs) {
  std::vector<pollfd> fds;
  for (int fd : descriptors) fds.push_back({fd, POLLIN, 0});
  const int n = poll(fds.data(), static_cast<nfds_t>(fds.size()), timeoutMs);
  if (n < 0) return errno == EINTR ? 0 : -1;
  int ready = 0;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents != 0) ready |= 1 << i;
  }
  return ready;
}

WakePipe::WakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  read_ = fds[0];
  write_ = fds[1];
}

WakePipe::~WakePipe() {
  for (int fd : {read_, write_}) {
    if (fd >= 0) close(fd);
  }
}

void WakePipe::Notify() {
  if (write_ < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(write_, &byte, 1);
}

}  // namespace qpt::platform
