// PRINTER_PORT: the printer-port device. It keeps a queue of print files
// and sends the file at its head to the printer a little at a time, at most
// 128 bytes a poll and only while the printer is ready, so that printing
// runs behind the event loop. Files are deleted once printed, when they
// cannot be opened, and when the device goes at the end of the program.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "toolkit/device.h"
#include "utility/utility_codes.h"

namespace qpt {

class PRINTER_PORT : public UI_DEVICE {
 public:
  static constexpr int kQueueSize = 32;
  static constexpr int kBytesPerPoll = 128;
  // How long to wait before asking again a printer that is not ready, or
  // that took nothing.
  static constexpr int kRetryMs = 500;
  static constexpr int kBusyRetryMs = 20;

  // port: 0 LPT1 .. 2 LPT3. The printer behind it is made when first
  // needed through `open` (the settings' printer of the port by default).
  using PrinterMaker = std::unique_ptr<platform::PRINTER> (*)(std::int16_t port);
  explicit PRINTER_PORT(std::int16_t port, PrinterMaker open = nullptr);
  // Made with the printer it drives (tests).
  explicit PRINTER_PORT(std::unique_ptr<platform::PRINTER> printer);
  ~PRINTER_PORT() override;

  // Raw code kPrinterQueueFile (device type E_PRINTER, or E_DEVICE): queues
  // the file named by the event's text; returns kPrinterQueueFile, or S_ERROR when 32 files wait already (the
  // file is then not taken). D_OFF / D_ON set the state.
  EVENT_CODE Event(const UI_EVENT& event) override;
  void Poll() override;
  int WaitMs() const override;

  std::int16_t Port() const { return port_; }
  // The printer's status now.
  std::uint8_t Status();
  std::uint8_t LastStatus() const { return lastStatus_; }
  platform::PRINTER& Printer();

  int Count() const { return count_; }
  int Head() const { return head_; }
  const std::string& Entry(int index) const { return queue_[static_cast<std::size_t>(index % kQueueSize)]; }
  bool FileOpen() const { return file_ != nullptr; }

 private:
  bool Queue(const std::string& name);
  void OpenHead();
  void SendSome();
  void FinishHead();
  void Advance();

  std::int16_t port_ = 0;
  PrinterMaker open_ = nullptr;
  std::unique_ptr<platform::PRINTER> printer_;
  std::array<std::string, kQueueSize> queue_;
  int head_ = 0;
  int count_ = 0;
  std::FILE* file_ = nullptr;
  std::vector<char> pending_;  // read from the file, not yet taken by the printer
  std::uint8_t lastStatus_ = 0;
  int waitMs_ = -1;
};

// The printer port device of an event manager, or nullptr.
PRINTER_PORT* FindPrinterPort(const class UI_EVENT_MANAGER* eventManager);

}  // namespace qpt
