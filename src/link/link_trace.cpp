#include "link/link_trace.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace qpt {

bool LinkTrace::Open(const std::string& path, std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "a");
  if (file_ == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

void LinkTrace::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void LinkTrace::Begin(std::string_view device, std::int64_t nowMs) {
  if (file_ == nullptr) return;
  startMs_ = nowMs;
  const std::time_t now = std::time(nullptr);
  char when[32] = "";
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", local);
  }
  std::fprintf(file_, "# link to %.*s, %s (TX: to the radio, RX: from it)\n",
               static_cast<int>(device.size()), device.data(), when);
  std::fflush(file_);
}

void LinkTrace::Write(const char* direction, std::string_view chars, std::int64_t nowMs) {
  if (file_ == nullptr) return;
  const std::int64_t ms = nowMs - startMs_;
  for (char c : chars) {
    std::fprintf(file_, "%6lld.%03lld %s %02X %s\n", static_cast<long long>(ms / 1000),
                 static_cast<long long>(ms % 1000), direction,
                 static_cast<unsigned>(static_cast<unsigned char>(c)), TracePrintable(c).c_str());
  }
  // A run that ends badly must leave every character it saw in the file.
  std::fflush(file_);
}

bool TraceWritable(const std::string& path, std::string& error) {
  LinkTrace trace;
  return trace.Open(path, error);
}

std::string TracePrintable(char c) {
  switch (c) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\0':
      return "\\0";
    case '\\':
      return "\\\\";
    default:
      break;
  }
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string(1, c);
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", u);
  return hex;
}

}  // namespace qpt
