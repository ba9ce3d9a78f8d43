// Rules of the "Own Fleet Identity" form: the MPT1327 numbering of the own
// fleet (rules/common/fleet_numbering.h). A fleet's highest number is cut to
// what fits in the ident space.
#pragma once

#include <cstdint>
#include <span>

#include "rules/common/fleet_numbering.h"
#include "rules/form_rules.h"

namespace qpt {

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

std::span<const FormRule> FleetIdentityRules();

}  // namespace qpt
