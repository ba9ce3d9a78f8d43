// The bands of the radio types and the 5 kHz / 6.25 kHz channel raster: one
// table by the stored code of `radioType` that the rules check frequencies
// against and the item map tells the radio, so the two cannot drift apart.
#pragma once

#include <array>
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

// One radio type's band.
struct RadioTypeBand {
  std::int32_t radioTypeCode;
  BandEdges edges;
  std::int32_t bandCode;             // the band code the radio is told
  std::int32_t firstIf;              // Hz, added to a receive frequency before counting
  std::array<std::int32_t, 3> plan;  // the band plan f1, f2, f3 in Hz
};

// One row per `radioType` choice.
inline constexpr std::array<RadioTypeBand, 6> kRadioTypeBands{{
    {34, {66'000'000, 88'000'000}, 40, 10'700'000, {71'000'000, 76'000'000, 82'000'000}},
    {35, {136'000'000, 174'000'000}, 64, 27'700'000, {145'000'000, 154'000'000, 164'000'000}},
    {36, {175'000'000, 235'000'000}, 64, -27'700'000, {186'000'000, 198'000'000, 211'000'000}},
    {37, {400'000'000, 470'000'000}, 128, -49'100'000, {416'000'000, 434'000'000, 451'000'000}},
    {38, {450'000'000, 520'000'000}, 128, -49'100'000, {467'000'000, 484'000'000, 502'000'000}},
    {39, {330'000'000, 360'000'000}, 128, -49'100'000, {337'000'000, 344'000'000, 352'000'000}},
}};

// The row of a `radioType` stored code (34..39), or nullptr for any other.
constexpr const RadioTypeBand* FindRadioTypeBand(std::int32_t code) {
  for (const RadioTypeBand& row : kRadioTypeBands)
    if (row.radioTypeCode == code) return &row;
  return nullptr;
}

// The band edges of a `radioType` stored code; none for a code no row has.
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
