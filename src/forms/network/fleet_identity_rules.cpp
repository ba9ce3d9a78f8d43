#include "forms/network/fleet_identity_rules.h"

#include <algorithm>

#include "forms/unit/band_rules.h"

namespace qpt {

namespace {

// Highest number a fleet starting at ident `base` can reach from `first`
// before the ident space ends, but no more than `cap`.
std::int32_t CutToIdentSpace(std::int32_t base, std::int32_t first, std::int32_t cap) {
  return std::min(NarrowToStored(std::int64_t{kLastIdent} - base + first), cap);
}

}  // namespace

std::int32_t FleetBaseIdent(std::int32_t fleet) {
  return NarrowToStored((std::int64_t{fleet} - 2000) * 2);
}

NumberLimits HighestIndividualLimits(std::int32_t highest, std::int32_t fleet, bool zvei) {
  const std::int32_t base = FleetBaseIdent(fleet);
  const std::int32_t first = FirstIndividualNumber(highest);
  const std::int32_t cap = DigitClass(highest) == 2 ? (zvei ? 79 : 89) : (zvei ? 799 : 899);
  return {first, CutToIdentSpace(base, first, cap)};
}

NumberLimits HighestGroupLimits(std::int32_t highest, std::int32_t groupFleet, bool zvei) {
  if (groupFleet == 0) return {0, 0};
  const std::int32_t base = FleetBaseIdent(groupFleet);
  const std::int32_t first = FirstGroupNumber(highest);
  const std::int32_t cap = DigitClass(highest) == 2 ? 99 : (zvei ? 999 : 998);
  return {first, CutToIdentSpace(base, first, cap)};
}

NumberLimits GroupFleetLimits(std::int32_t groupFleet) {
  if (groupFleet == 0) return {0, 0};
  return {2001, 6050};
}

NumberLimits PrimeAddressLimits(std::int32_t number, std::int32_t highestIndividual) {
  if (number == 0) return {0, 0};
  return {FirstIndividualNumber(highestIndividual), highestIndividual};
}

NumberLimits CallTimeLimits(std::int32_t seconds) {
  if (seconds <= 0) return {0, 0, 1};
  if (seconds <= 254) return {10, 254, 1};
  if (seconds <= 299) return {300, 780, 1};
  return {300, 780, 60};
}

}  // namespace qpt
