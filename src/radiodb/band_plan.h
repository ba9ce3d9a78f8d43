// What the item map needs to know of each radio type's band: the band code
// the radio is told, the receiver's first IF that receive counts are shifted
// by, and the three band-plan frequencies. The band edges are the rules'
// (forms/unit/band_rules.h).
#pragma once

#include <array>
#include <cstdint>

namespace qpt {

struct BandPlan {
  std::int32_t radioTypeCode;
  std::int32_t bandCode;
  std::int32_t firstIf;  // Hz, added to a receive frequency before counting
  std::array<std::int32_t, 3> plan;  // f1, f2, f3 in Hz
};

inline constexpr std::array<BandPlan, 6> kBandPlans{{
    {34, 40, 10'700'000, {71'000'000, 76'000'000, 82'000'000}},
    {35, 64, 27'700'000, {145'000'000, 154'000'000, 164'000'000}},
    {36, 64, -27'700'000, {186'000'000, 198'000'000, 211'000'000}},
    {37, 128, -49'100'000, {416'000'000, 434'000'000, 451'000'000}},
    {38, 128, -49'100'000, {467'000'000, 484'000'000, 502'000'000}},
    {39, 128, -49'100'000, {337'000'000, 344'000'000, 352'000'000}},
}};

// The row of a radioType code, or nullptr for a code no choice carries.
constexpr const BandPlan* FindBandPlan(std::int32_t radioTypeCode) {
  for (const BandPlan& row : kBandPlans)
    if (row.radioTypeCode == radioTypeCode) return &row;
  return nullptr;
}

}  // namespace qpt
