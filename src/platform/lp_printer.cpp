// A printer on a parallel port through the lp driver.
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/printer.h"
#include "platform/printer_backends.h"

namespace qpt::platform {

bool PrinterReady(std::uint8_t status) {
  return (status & kPrinterNotBusy) && (status & kPrinterSelected) &&
         !(status & kPrinterOutOfPaper) && !(status & kPrinterIoError);
}

std::uint8_t LpStatusBits(int lpStatus) {
  std::uint8_t bits = 0;
  if (lpStatus & LP_PBUSY) bits |= kPrinterNotBusy;  // the line reads inverted
  if (lpStatus & LP_PSELECD) bits |= kPrinterSelected;
  if (lpStatus & LP_POUTPA) bits |= kPrinterOutOfPaper;
  if (!(lpStatus & LP_PERRORP)) bits |= kPrinterIoError;  // low on an error
  return bits;
}

namespace {

class LP_PRINTER : public PRINTER {
 public:
  explicit LP_PRINTER(std::string device) : device_(std::move(device)) {}
  ~LP_PRINTER() override { Close(); }

  std::string Name() const override { return device_; }

  std::uint8_t Status() override {
    if (!OpenDevice()) return kPrinterIoError;
    int status = 0;
    if (::ioctl(fd_, LPGETSTATUS, &status) != 0) {
      Close();  // the device went away: open it again next time
      return kPrinterIoError;
    }
    return LpStatusBits(status);
  }

  bool Begin(std::string_view) override { return OpenDevice(); }

  int Write(std::span<const char> bytes) override {
    if (!OpenDevice()) return -1;
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<int>(n);
    if (errno == EAGAIN || errno == EINTR) return 0;  // busy: try again later
    Close();
    return -1;
  }

  bool End() override { return fd_ >= 0; }
  void Abort() override {}

 private:
  // Without blocking: the driver then neither waits for the printer nor
  // refuses an open while the printer is off line.
  bool OpenDevice() {
    if (fd_ < 0) fd_ = ::open(device_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    return fd_ >= 0;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string device_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PRINTER> OpenLpPrinter(const std::string& device) {
  return std::make_unique<LP_PRINTER>(device);
}

std::unique_ptr<PRINTER> OpenPrinter(const std::string& name) {
  if (!name.empty() && name.front() == '/') return OpenLpPrinter(name);
  return OpenCupsPrinter(name);
}

}  // namespace qpt::platform
