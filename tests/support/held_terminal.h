// A pseudo-terminal that another process (a child of the test) holds open,
// as a serial mouse or a terminal program holds a port.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/pty.h"
#include "platform/serial_port.h"
#include "support/eventually.h"

namespace qpt::test {

class HeldTerminal {
 public:
  HeldTerminal() {
    if (!pty_.Open()) return;
    holder_ = fork();
    if (holder_ == 0) {
      const int fd = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY);
      (void)fd;
      pause();
      _exit(0);
    }
    // Until the child has it open.
    Eventually([this] { return platform::DeviceHeldByOtherProcess(Path()); });
  }
  ~HeldTerminal() {
    if (holder_ > 0) {
      kill(holder_, SIGKILL);
      waitpid(holder_, nullptr, 0);
    }
  }
  HeldTerminal(const HeldTerminal&) = delete;
  HeldTerminal& operator=(const HeldTerminal&) = delete;

  const std::string& Path() const { return pty_.SlavePath(); }
  pid_t Holder() const { return holder_; }

 private:
  platform::PseudoTerminal pty_;
  pid_t holder_ = -1;
};

}  // namespace qpt::test
