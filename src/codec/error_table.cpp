#include "codec/error_table.h"

#include <array>

namespace qpt {
namespace {

// Searched in this order; the code-0 entry is the fallback text.
constexpr std::array<ERROR_ENTRY, 31> kErrorTable{{
    {2, "", "ERROR! ASYNCH. Invalid Port."},
    {3, "", "ERROR! ASYNCH. Port not open."},
    {4, "", "ERROR! ASYNCH. Invalid L0 param."},
    {6, "", "ERROR! ASYNCH. Port not found."},
    {7, "", "ERROR! ASYNCH. Output Queue full."},
    {9, "", "ERROR! ASYNCH. Port already opened."},
    {10, "", "ERROR! ASYNCH. Input Queue empty."},
    {12, "", "ERROR! ASYNCH. Timeout, check connections."},
    {13, "", "ERROR! ASYNCH. Event cancelled by user."},
    {14, "", "ERROR! ASYNCH. No default port address."},
    {15, "", "ERROR! ASYNCH. No default IRQ line."},
    {16, "", "ERROR! ASYNCH. Bad buffer."},
    {17, "", "ERROR! ASYNCH. Unknown Baud Rate."},
    {18, "", "ERROR! ASYNCH. Invalid options parameter."},
    {255, "", "ERROR!  ASYNCH. Internal error."},
    {102, "", "ERROR! ASYNCH. Framing or parity error"},
    {101, "", "ERROR! An Unknown LINK ERROR occurred."},
    {103, "{X31}", "ERROR! X31. The ESN for this Radio is corrupted."},
    {104, "{X32}", "ERROR! X32. The Database for this Radio is corrupted."},
    {105, "{C01}", "ERROR! C01. Unrecognised Command Letter."},
    {106, "{C02}", "ERROR! C02. Checksum error."},
    {107, "{C03}", "ERROR! C03. Record not accepted."},
    {108, "{C04}", "ERROR! C04. Item Number not recognized."},
    {109, "{C05}", "ERROR! C05. Record size error."},
    {110, "{C06}", "ERROR! C06. Item size overflow."},
    {111, "{C07}", "ERROR! C07. Item is Read-only"},
    {112, "{C08}", "ERROR! C08. Record too long for the destination buffer."},
    {113, "{C11}", "ERROR! C11. Invalid Database Number sent to Radio."},
    {114, "", "ERROR! The wrong number of Radio Configuration records was received"},
    {115, "", "ERROR! Radio response Parsing Error, max retries was exceeded."},
    {0, "", "ERROR! An ASYNCH MANAGER ERROR or unknown LINK ERROR occurred"},
}};

}  // namespace

std::span<const ERROR_ENTRY> ErrorTable() {
  return kErrorTable;
}

std::string_view ErrorText(int code) {
  std::string_view fallback;
  for (const ERROR_ENTRY& e : ErrorTable()) {
    if (e.code == code) return e.text;
    if (e.code == 0) fallback = e.text;
  }
  return fallback;
}

int ClassifyReply(std::string_view reply) {
  const std::size_t brace = reply.find('{');
  if (brace == std::string_view::npos) return kReplyNoError;
  const std::string_view rest = reply.substr(brace);
  for (const ERROR_ENTRY& e : ErrorTable()) {
    if (!e.token.empty() && rest.find(e.token) != std::string_view::npos) return e.code;
  }
  return kErrorUnknownLink;
}

}  // namespace qpt
