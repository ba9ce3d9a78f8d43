// A printer behind one of the printer ports: a parallel-port device
// ("/dev/lp0".."/dev/lp2"), whose status comes from the lp driver, or a CUPS
// queue, whose state and state reasons are turned into the same status
// bits. The bits are those of the PC's printer service, so one set of
// messages serves both.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qpt::platform {

// Printer status bits.
inline constexpr std::uint8_t kPrinterIoError = 0x08;
inline constexpr std::uint8_t kPrinterSelected = 0x10;
inline constexpr std::uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr std::uint8_t kPrinterNotBusy = 0x80;
// Not busy, selected, paper present, no error: bytes may be sent.
bool PrinterReady(std::uint8_t status);

class PRINTER {
 public:
  virtual ~PRINTER() = default;
  // What the printer is: its device path or queue name.
  virtual std::string Name() const = 0;
  // The status bits now.
  virtual std::uint8_t Status() = 0;
  // One print: Begin, any number of Writes, End. Write takes what it can
  // and returns how many bytes it took (0 when the printer takes none now;
  // -1 on failure, which ends the print). Abort drops a print begun.
  virtual bool Begin(std::string_view title) = 0;
  virtual int Write(std::span<const char> bytes) = 0;
  virtual bool End() = 0;
  virtual void Abort() = 0;
};

// The printer a name stands for: a path is a parallel-port device, any other
// name a CUPS queue. Nothing is opened until it is used.
std::unique_ptr<PRINTER> OpenPrinter(const std::string& name);

// The lp driver's status register (LPGETSTATUS) in the bits above: its busy
// line reads inverted and its error line low when there is an error.
std::uint8_t LpStatusBits(int lpStatus);

// A CUPS queue's state in the bits above: `found` false (no such queue, or
// no server) is an I/O error; a stopped queue or one refusing jobs is not
// selected; reasons of media running out give out of paper; any other
// reason ending in "-error" is an I/O error.
inline constexpr int kCupsIdle = 3, kCupsProcessing = 4, kCupsStopped = 5;
std::uint8_t CupsStatusBits(bool found, int state, bool acceptingJobs,
                            std::span<const std::string> reasons);

// The CUPS default queue, or an empty text when no server answers or no
// queue is the default.
std::string CupsDefaultQueue();

struct CupsQueue {
  std::string name;
  std::string deviceUri;
  bool isDefault = false;
};
// The queues the CUPS server knows; empty when no server answers.
std::vector<CupsQueue> CupsQueues();

}  // namespace qpt::platform
