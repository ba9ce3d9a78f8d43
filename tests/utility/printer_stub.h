// A printer for the tests: its status is set by the test, and it keeps what
// it is sent, print by print.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "utility/printer_port.h"

namespace qpt::test {

inline constexpr std::uint8_t kPrinterReady =
    platform::kPrinterNotBusy | platform::kPrinterSelected;

class StubPrinter : public platform::PRINTER {
 public:
  std::string Name() const override { return "stub"; }
  std::uint8_t Status() override {
    ++statusReads;
    return status;
  }
  bool Begin(std::string_view title) override {
    if (refuseBegin) return false;
    titles.emplace_back(title);
    current.clear();
    return true;
  }
  int Write(std::span<const char> bytes) override {
    if (failWrites) return -1;
    const std::size_t n = takeAtMost < 0 ? bytes.size()
                                         : std::min(bytes.size(), static_cast<std::size_t>(takeAtMost));
    writes.push_back(bytes.size());
    current.append(bytes.data(), n);
    return static_cast<int>(n);
  }
  bool End() override {
    prints.push_back(current);
    current.clear();
    return true;
  }
  void Abort() override {
    ++aborts;
    current.clear();
  }

  std::uint8_t status = kPrinterReady;
  bool refuseBegin = false;
  bool failWrites = false;
  int takeAtMost = -1;  // bytes taken a write; -1 all
  int statusReads = 0;
  int aborts = 0;
  std::vector<std::string> titles;
  std::vector<std::size_t> writes;  // bytes offered each write
  std::vector<std::string> prints;  // every print that ended
  std::string current;
};

// A printer port over a stub printer; `stub` points at the printer it owns.
inline std::unique_ptr<PRINTER_PORT> StubPort(StubPrinter*& stub) {
  auto printer = std::make_unique<StubPrinter>();
  stub = printer.get();
  return std::make_unique<PRINTER_PORT>(std::move(printer));
}

}  // namespace qpt::test
