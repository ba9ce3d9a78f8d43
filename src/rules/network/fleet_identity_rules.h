// Rules of the "Own Fleet Identity" form: the MPT1327 numbering of the own
// fleet. A fleet number F (2001..6050) starts at ident (F - 2000) * 2 and the
// ident space ends at 8100, so a fleet's highest number is cut to what fits.
#pragma once

#include <cstdint>
#include <span>

#include "rules/form_rules.h"

namespace qpt {

// Bounds and step of a numeric field, in stored units.
struct NumberLimits {
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  std::int32_t step = 1;
};

inline constexpr std::int32_t kLastIdent = 8100;

// A wide intermediate brought back to stored units, saturating: rules work in
// 64 bits so that values loaded from a file far outside their range cannot
// overflow; within range the results are those of 32-bit arithmetic.
constexpr std::int32_t NarrowToStored(std::int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(v);
}

// Where the highest number of a fleet may lie, by kind (individual or group)
// and the digit class of `highest`: from `first` up to `cap`, before the cut
// to the ident space. ZVEI dialling lowers some caps.
struct HighestNumberRange {
  std::int32_t first = 0;
  std::int32_t cap = 0;
};
HighestNumberRange HighestNumberRangeOf(bool group, std::int32_t highest, bool zvei);

// Base ident of fleet number `fleet`: (fleet - 2000) * 2.
std::int32_t FleetBaseIdent(std::int32_t fleet);

// Bounds of `highIndNumInFt` for the value `highest` in fleet `fleet`.
NumberLimits HighestIndividualLimits(std::int32_t highest, std::int32_t fleet, bool zvei);

// Bounds of `highGpNumInFt` for the value `highest` with group fleet number
// `groupFleet` (0: the fleet has no group numbers).
NumberLimits HighestGroupLimits(std::int32_t highest, std::int32_t groupFleet, bool zvei);

// Bounds of `ftGpNum`: 0 alone, or 2001..6050.
NumberLimits GroupFleetLimits(std::int32_t groupFleet);

// Bounds of `primeDespNum` and `primeEmergAdrNumber`: 0 alone (no address),
// or a number of the own fleet up to its highest individual number.
NumberLimits PrimeAddressLimits(std::int32_t number, std::int32_t highestIndividual);

// Bounds and step of `defCallTimeLimit` and `defEmergCallTimeLimit`: 0, 10..254
// seconds, or 300..780 seconds in whole minutes.
NumberLimits CallTimeLimits(std::int32_t seconds);

// True while the dialling scheme is "ZVEI", which lowers some highest numbers.
bool ZveiDialling();

std::span<const FormRule> FleetIdentityRules();

}  // namespace qpt
