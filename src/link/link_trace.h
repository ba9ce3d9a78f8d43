// A record of every character on the radio link, each way, so that a failing
// link can be understood afterwards. One line a character:
//      12.345 TX 72 r
// the milliseconds since the trace began (as seconds with three decimals),
// the direction (TX to the radio, RX from it), the hexadecimal code and the
// printable form (C escapes for the others: \r \n \t \0 \xNN). Each run
// appends a header line beginning "#" with the device and the local time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace qpt {

class LinkTrace {
 public:
  LinkTrace() = default;
  ~LinkTrace() { Close(); }
  LinkTrace(const LinkTrace&) = delete;
  LinkTrace& operator=(const LinkTrace&) = delete;

  // Opens path for appending; false (and the system's reason) when it
  // cannot be written.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // The header of a run on device; its time counts from nowMs.
  void Begin(std::string_view device, std::int64_t nowMs);
  void Sent(std::string_view chars, std::int64_t nowMs) { Write("TX", chars, nowMs); }
  void Received(char c, std::int64_t nowMs) { Write("RX", std::string_view(&c, 1), nowMs); }

 private:
  void Write(const char* direction, std::string_view chars, std::int64_t nowMs);

  std::FILE* file_ = nullptr;
  std::int64_t startMs_ = 0;
};

// Whether path can be opened for appending; when not, the system's reason.
bool TraceWritable(const std::string& path, std::string& error);

// The printable form of a character in a trace line.
std::string TracePrintable(char c);

}  // namespace qpt
