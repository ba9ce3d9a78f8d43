// The radio's configuration answer: four hexadecimal texts (radio type,
// software version, database version, dynamic database partition) and how
// they are shown and checked.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qpt {

struct LINK_MESSAGE;

// Pairs of characters become the character they encode (a digit its value,
// a letter its place from "A"/"a" plus 10, modulo 256). Decoding ends at the
// first character that is neither digit nor letter, or at a decoded 0; a
// final lone digit gives a character of its own value.
std::string DecodeHexText(std::string_view text);

struct RadioConfiguration {
  std::array<std::string, 4> valueTexts;  // what the window shows, up to 64 characters
  std::string radioType;                  // decoded, up to 32 characters
  std::string databaseVersion;            // decoded, up to 32 characters
};

// The four 0-terminated texts of a configuration reply, decoded for display:
// when the decoded radio type is all letters and digits, the first three show
// decoded and the partition stays hexadecimal; otherwise all four show raw.
RadioConfiguration DecodeConfiguration(const LINK_MESSAGE& reply);

}  // namespace qpt
