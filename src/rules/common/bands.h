// Frequency helpers shared by the unit and the network rules: the band edges
// of each radio type and the 5 kHz / 6.25 kHz channel raster. Kept in one
// place so the two rule sets cannot drift apart.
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

// True when `hz` is a whole multiple of 5 000 or of 6 250 Hz.
bool OnChannelRaster(std::int32_t hz);

// What a receive or transmit frequency off that raster is refused with.
inline constexpr std::string_view kRxRasterMessage =
    "ERROR! RX FREQUENCY must be a multiple of 5 or 6.25 KHz.";
inline constexpr std::string_view kTxRasterMessage =
    "ERROR! TX FREQUENCY must be a multiple of 5 or 6.25 KHz.";

}  // namespace qpt
