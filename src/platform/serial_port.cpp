#include "platform/serial_port.h"

#include "platform/serial_ports.h"

#include <fcntl.h>
#include <libserialport.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace qpt::platform {

namespace {

constexpr int kWriteTimeoutMs = 2000;

// Error counters of the line driver, where it keeps them (not on a
// pseudo-terminal).
struct LineCounters {
  bool known = false;
  int frame = 0, parity = 0, overrun = 0, brk = 0, bufOverrun = 0;
};

LineCounters ReadCounters(int fd) {
  LineCounters c;
  serial_icounter_struct ic {};
  if (fd >= 0 && ioctl(fd, TIOCGICOUNT, &ic) == 0) {
    c = {true, ic.frame, ic.parity, ic.overrun, ic.brk, ic.buf_overrun};
  }
  return c;
}

int StatusBetween(const LineCounters& before, const LineCounters& now) {
  if (!before.known || !now.known) return 0;
  int status = 0;
  if (now.frame != before.frame) status |= kLineFraming;
  if (now.parity != before.parity) status |= kLineParity;
  if (now.overrun != before.overrun) status |= kLineOverrun;
  if (now.brk != before.brk) status |= kLineBreak;
  if (now.bufOverrun != before.bufOverrun) status |= kLineBufferOverrun;
  return status;
}

speed_t SpeedFor(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return B0;
  }
}

}  // namespace

// The system side of an open port. Calls return 0 or -1 with errno set.
class SerialPort::Backend {
 public:
  virtual ~Backend() = default;
  virtual int Fd() const = 0;
  virtual int Flush(bool input) = 0;
  virtual int Waiting() = 0;  // count, or -1
  virtual int Read(char& c) = 0;  // 1, 0 or -1
  virtual int Write(std::string_view text) = 0;  // bytes sent, or -1

  LineCounters counters;
};

namespace {

// The exclusive mode is the terminal's, not the descriptor's: it outlives
// the close (a pseudo-terminal keeps it while its other side is open), and
// would refuse the next open by anyone but root, this program's next run or
// its next read included. Closing gives it back.
void GiveBackExclusive(int fd) {
  if (fd >= 0) ioctl(fd, TIOCNXCL);
}

// A terminal device driven through termios (pseudo-terminals).
class TermiosBackend final : public SerialPort::Backend {
 public:
  explicit TermiosBackend(int fd) : fd_(fd) {}
  ~TermiosBackend() override {
    GiveBackExclusive(fd_);
    close(fd_);
  }
  int Fd() const override { return fd_; }
  int Flush(bool input) override { return tcflush(fd_, input ? TCIFLUSH : TCOFLUSH); }
  int Waiting() override {
    int n = 0;
    return ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
  }
  int Read(char& c) override {
    const ssize_t n = read(fd_, &c, 1);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return static_cast<int>(n);
  }
  int Write(std::string_view text) override {
    std::size_t done = 0;
    timespec start {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (done < text.size()) {
      const ssize_t n = write(fd_, text.data() + done, text.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
      timespec now {};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const long spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
      if (spent >= kWriteTimeoutMs) break;
      pollfd p{fd_, POLLOUT, 0};
      poll(&p, 1, static_cast<int>(kWriteTimeoutMs - spent));
    }
    return static_cast<int>(done);
  }

  static int Configure(int fd, int baud) {
    termios t {};
    if (tcgetattr(fd, &t) != 0) return -1;
    cfmakeraw(&t);
    t.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB | CSTOPB | CRTSCTS));
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | IXANY));
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, SpeedFor(baud)) != 0 || cfsetospeed(&t, SpeedFor(baud)) != 0) return -1;
    return tcsetattr(fd, TCSANOW, &t);
  }

 private:
  int fd_;
};

// A hardware port through libserialport.
class LibSerialBackend final : public SerialPort::Backend {
 public:
  explicit LibSerialBackend(sp_port* port) : port_(port) {
    sp_get_port_handle(port_, &fd_);
  }
  ~LibSerialBackend() override {
    GiveBackExclusive(fd_);
    sp_close(port_);
    sp_free_port(port_);
  }
  int Fd() const override { return fd_; }
  int Flush(bool input) override {
    return sp_flush(port_, input ? SP_BUF_INPUT : SP_BUF_OUTPUT) == SP_OK ? 0 : -1;
  }
  int Waiting() override {
    const int n = sp_input_waiting(port_);
    return n < 0 ? -1 : n;
  }
  int Read(char& c) override {
    const int n = sp_nonblocking_read(port_, &c, 1);
    return n < 0 ? -1 : n;
  }
  int Write(std::string_view text) override {
    const int n = sp_blocking_write(port_, text.data(), text.size(), kWriteTimeoutMs);
    return n < 0 ? -1 : n;
  }

  static int Configure(sp_port* port, int baud) {
    if (sp_set_baudrate(port, baud) != SP_OK || sp_set_bits(port, 8) != SP_OK ||
        sp_set_parity(port, SP_PARITY_NONE) != SP_OK || sp_set_stopbits(port, 1) != SP_OK ||
        sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE) != SP_OK) {
      return -1;
    }
    return 0;
  }

 private:
  sp_port* port_;
  int fd_ = -1;
};

int CodeForErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:  // what a hung-up line answers
      return kSerialNotFound;
    case EBUSY:
      return kSerialAlreadyOpen;
    case ENOTTY:
    case EACCES:
    case EPERM:
    case EISDIR:
      return kSerialInvalidPort;
    default:
      return kSerialInternal;
  }
}

}  // namespace

SerialPort::SerialPort() = default;
SerialPort::~SerialPort() = default;

int SerialPort::Fail(int code, int err) {
  systemError_ = err != 0 ? std::strerror(err) : "";
  return code;
}

int SerialPort::OpenFailed(const std::string& device, int err) {
  const int code = Fail(CodeForErrno(err), err);
  // What the technician can do about it: which group may open the port, or
  // who holds it.
  if (err == EACCES || err == EPERM) {
    if (const std::string advice = PermissionAdvice(device); !advice.empty()) {
      systemError_ += "; " + advice;
    }
  } else if (err == EBUSY) {
    if (const DeviceHolder holder = FindDeviceHolder(device); holder.held) {
      systemError_ += "; held by " + holder.Describe();
    }
  }
  return code;
}

int SerialPort::Open(const std::string& device, int baud) {
  if (backend_) return Fail(kSerialAlreadyOpen, 0);
  if (device.empty()) return Fail(kSerialInvalidPort, 0);
  if (SpeedFor(baud) == B0) return Fail(kSerialBadBaudRate, 0);
  sp_port* port = nullptr;
  if (sp_get_port_by_name(device.c_str(), &port) == SP_OK) {
    if (sp_open(port, SP_MODE_READ_WRITE) != SP_OK) {
      const int err = errno;
      sp_free_port(port);
      return OpenFailed(device, err);
    }
    auto b = std::make_unique<LibSerialBackend>(port);
    if (LibSerialBackend::Configure(port, baud) != 0) return Fail(kSerialBadBaudRate, errno);
    backend_ = std::move(b);
  } else {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OpenFailed(device, errno);
    auto b = std::make_unique<TermiosBackend>(fd);
    if (!isatty(fd)) return Fail(kSerialInvalidPort, ENOTTY);
    if (TermiosBackend::Configure(fd, baud) != 0) return Fail(kSerialBadBaudRate, errno);
    backend_ = std::move(b);
  }
  // Nobody else may open the port while the link uses it.
  ioctl(backend_->Fd(), TIOCEXCL);
  backend_->counters = ReadCounters(backend_->Fd());
  systemError_.clear();
  return kSerialOk;
}

void SerialPort::Close() { backend_.reset(); }

bool SerialPort::IsOpen() const { return backend_ != nullptr; }

int SerialPort::Descriptor() const { return backend_ ? backend_->Fd() : -1; }

bool SerialPort::HungUp() const {
  if (!backend_) return false;
  pollfd p{backend_->Fd(), POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int SerialPort::ClearOutput() {
  if (!backend_) return Fail(kSerialNotOpen, 0);
  return backend_->Flush(false) == 0 ? kSerialOk : Fail(CodeForErrno(errno), errno);
}

int SerialPort::ClearInput() {
  if (!backend_) return Fail(kSerialNotOpen, 0);
  return backend_->Flush(true) == 0 ? kSerialOk : Fail(CodeForErrno(errno), errno);
}

int SerialPort::InputWaiting(int& count, int& lineStatus) {
  count = 0;
  lineStatus = 0;
  if (!backend_) return Fail(kSerialNotOpen, 0);
  const int n = backend_->Waiting();
  if (n < 0) return Fail(CodeForErrno(errno), errno);
  count = n;
  return kSerialOk;
}

int SerialPort::ReadChar(char& c, int& count, int& lineStatus) {
  count = 0;
  lineStatus = 0;
  if (!backend_) return Fail(kSerialNotOpen, 0);
  const int n = backend_->Read(c);
  if (n < 0) return Fail(CodeForErrno(errno), errno);
  count = n;
  const LineCounters now = ReadCounters(backend_->Fd());
  lineStatus = StatusBetween(backend_->counters, now);
  backend_->counters = now;
  return kSerialOk;
}

int SerialPort::WriteText(std::string_view text) {
  if (!backend_) return Fail(kSerialNotOpen, 0);
  const int n = backend_->Write(text);
  if (n < 0) return Fail(CodeForErrno(errno), errno);
  if (static_cast<std::size_t>(n) < text.size()) return Fail(kSerialOutputFull, 0);
  return kSerialOk;
}

}  // namespace qpt::platform
