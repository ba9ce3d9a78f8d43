// The link error codes: the serial port's own failures, the radio's error
// tokens ("{C02}") and the local faults of a received message, with the text
// shown for each.
#pragma once

#include <span>
#include <string_view>

namespace qpt {

struct ERROR_ENTRY {
  int code;
  std::string_view token;  // what a radio puts in an error answer, or empty
  std::string_view text;
};

// Error codes the link reports besides the codec's faults.
inline constexpr int kErrorTimeout = 12;
inline constexpr int kErrorCancelled = 13;
inline constexpr int kErrorLine = 102;          // framing or parity
inline constexpr int kErrorUnknownLink = 101;   // "{" with no known token
inline constexpr int kErrorEsn = 103;           // {X31}
inline constexpr int kErrorDatabase = 104;      // {X32}
inline constexpr int kErrorBadDatabaseNumber = 113;  // {C11}
inline constexpr int kErrorParse = 115;         // answer undecodable after retries
inline constexpr int kReplyNoError = 100;       // ClassifyReply: no "{" at all

// The table in its order; the entry with code 0 (the last) is the fallback.
std::span<const ERROR_ENTRY> ErrorTable();

// The text of the first entry with that code, else the fallback's text.
std::string_view ErrorText(int code);

// 100 when the reply holds no "{"; else the code of the first table entry
// whose token occurs in the reply from its first "{" on; else 101.
int ClassifyReply(std::string_view reply);

}  // namespace qpt
