// Numbering and frequency helpers shared by the unit and the network rules:
// the band edges of each radio type, the digit class of a fleet's highest
// number and the 5 kHz / 6.25 kHz channel raster. Kept in one place so the
// two rule sets cannot drift apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qpt {

// Lowest and highest frequency of a band, in Hz (the stored units of every
// frequency field).
struct BandEdges {
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
};

// The band of a `radioType` stored code (34..39); none for any other code.
std::optional<BandEdges> BandOfRadioTypeCode(std::int32_t code);

// The stored code of `radioType` whose band goes up to 235 MHz, where the
// 230.5 MHz receive and 225 MHz transmit warnings apply.
inline constexpr std::int32_t kRadioType175To235 = 36;

// Digit class of a fleet's highest number: 2 below 100 (negatives included),
// else 3.
int DigitClass(std::int32_t highest);

// First individual number of a fleet whose highest individual number is
// `highest`: 20 for two digits, 200 for three.
std::int32_t FirstIndividualNumber(std::int32_t highest);

// First group number of a fleet whose highest group number is `highest`:
// 90 for two digits, 900 for three.
std::int32_t FirstGroupNumber(std::int32_t highest);

// True when `hz` is a whole multiple of 5 000 or of 6 250 Hz.
bool OnChannelRaster(std::int32_t hz);

// What a receive or transmit frequency off that raster is refused with.
inline constexpr std::string_view kRxRasterMessage =
    "ERROR! RX FREQUENCY must be a multiple of 5 or 6.25 KHz.";
inline constexpr std::string_view kTxRasterMessage =
    "ERROR! TX FREQUENCY must be a multiple of 5 or 6.25 KHz.";

// 2^bits − 1, the largest value a field of `bits` bits holds; 0 for no bits
// (and below), the largest 32-bit value from 31 bits up.
std::int32_t LargestInBits(std::int32_t bits);

}  // namespace qpt
