#include "utility/printer_port.h"

#include <unistd.h>

#include <algorithm>

#include "settings/settings_keys.h"
#include "toolkit/event_manager.h"

namespace qpt {

namespace {

std::unique_ptr<platform::PRINTER> SettingsPrinter(std::int16_t port) {
  return platform::OpenPrinter(ReadPrinterName(port));
}

// A print file begins with the title of what it prints; it names the print.
std::string TitleOf(std::FILE* file) {
  std::string title;
  for (int c; (c = std::fgetc(file)) != EOF && c != '\n' && title.size() < 80;) {
    title += static_cast<char>(c);
  }
  std::rewind(file);
  return title;
}

}  // namespace

PRINTER_PORT::PRINTER_PORT(std::int16_t port, PrinterMaker open)
    : UI_DEVICE(E_PRINTER, D_ON), port_(port), open_(open != nullptr ? open : SettingsPrinter) {}

PRINTER_PORT::PRINTER_PORT(std::unique_ptr<platform::PRINTER> printer)
    : UI_DEVICE(E_PRINTER, D_ON), printer_(std::move(printer)) {}

PRINTER_PORT::~PRINTER_PORT() {
  if (file_ != nullptr) {
    printer_->Abort();  // what was sent of it is not a print
    std::fclose(file_);
  }
  for (int i = 0; i < count_; ++i) ::unlink(Entry(head_ + i).c_str());
}

platform::PRINTER& PRINTER_PORT::Printer() {
  if (printer_ == nullptr) printer_ = open_(port_);
  return *printer_;
}

std::uint8_t PRINTER_PORT::Status() { return Printer().Status(); }

EVENT_CODE PRINTER_PORT::Event(const UI_EVENT& event) {
  if (event.rawCode == kPrinterQueueFile) return Queue(event.text) ? kPrinterQueueFile : S_ERROR;
  return UI_DEVICE::Event(event);
}

bool PRINTER_PORT::Queue(const std::string& name) {
  if (count_ >= kQueueSize) return false;
  queue_[static_cast<std::size_t>((head_ + count_) % kQueueSize)] = name;
  ++count_;
  waitMs_ = 0;
  return true;
}

int PRINTER_PORT::WaitMs() const { return On() && count_ > 0 ? waitMs_ : -1; }

void PRINTER_PORT::Poll() {
  if (!On() || count_ == 0) return;
  lastStatus_ = Status();
  if (!platform::PrinterReady(lastStatus_)) {
    waitMs_ = kRetryMs;  // the queue waits; ask again a little later
    return;
  }
  if (file_ == nullptr) {
    OpenHead();
  } else {
    SendSome();
  }
}

void PRINTER_PORT::OpenHead() {
  file_ = std::fopen(Entry(head_).c_str(), "rb");
  if (file_ == nullptr) {
    ::unlink(Entry(head_).c_str());
    Advance();
    return;
  }
  if (!Printer().Begin(TitleOf(file_))) {
    // The printer refused the print: it stays at the head for later.
    std::fclose(file_);
    file_ = nullptr;
    waitMs_ = kRetryMs;
    return;
  }
  pending_.clear();
  waitMs_ = 0;
}

void PRINTER_PORT::SendSome() {
  if (pending_.empty()) {
    pending_.resize(kBytesPerPoll);
    pending_.resize(std::fread(pending_.data(), 1, pending_.size(), file_));
    if (pending_.empty()) return FinishHead();
  }
  const int taken = Printer().Write(pending_);
  if (taken < 0) {
    // The print failed on the way: it starts again once the printer is back.
    Printer().Abort();
    std::fclose(file_);
    file_ = nullptr;
    pending_.clear();
    waitMs_ = kRetryMs;
    return;
  }
  const auto sent = static_cast<std::size_t>(taken);
  waitMs_ = sent < pending_.size() ? kBusyRetryMs : 0;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void PRINTER_PORT::FinishHead() {
  const bool done = Printer().End();
  std::fclose(file_);
  file_ = nullptr;
  if (!done) {
    waitMs_ = kRetryMs;  // sent again from its start
    return;
  }
  ::unlink(Entry(head_).c_str());
  Advance();
}

void PRINTER_PORT::Advance() {
  queue_[static_cast<std::size_t>(head_)].clear();
  head_ = (head_ + 1) % kQueueSize;
  --count_;
  waitMs_ = 0;
}

PRINTER_PORT* FindPrinterPort(const UI_EVENT_MANAGER* eventManager) {
  if (eventManager == nullptr) return nullptr;
  return dynamic_cast<PRINTER_PORT*>(eventManager->Device(E_PRINTER));
}

}  // namespace qpt
