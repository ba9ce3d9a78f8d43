// Rules of the "Unit - Identity" form: the radio's own MPT1327 addresses
// within its fleet. Individual numbers run from 20 (200 in a three-digit
// fleet) up to the fleet's highest individual number; group numbers from 90
// (900) up to its highest group number, and only when the fleet has group
// numbers at all. An own group address is a fleet group number, or when that
// is 0, an MPT1327 prefix and ident.
#pragma once

#include <cstdint>
#include <span>

#include "rules/unit/unit_rules.h"

namespace qpt {

// `ownIndNum` in a fleet whose highest individual number is `highest`.
NumberLimits OwnIndividualLimits(std::int32_t highest);
// An own group number `number`: 0 alone when it is 0, else a fleet group
// number up to `highestGroup`.
NumberLimits OwnGroupNumberLimits(std::int32_t number, std::int32_t highestGroup);
// The low end `low` of the individual call range: 0 alone (no range), or a
// fleet number up to `highest`.
NumberLimits IndividualRangeLowLimits(std::int32_t low, std::int32_t highest);
// Its high end: from `low` up to `highest`, or 0 alone without a range.
NumberLimits IndividualRangeHighLimits(std::int32_t low, std::int32_t highest);
// The group call range with the fleet's group number `groupFleet` (0: the
// fleet has no group numbers, and the range is 0 – 0).
NumberLimits GroupRangeLowLimits(std::int32_t low, std::int32_t groupFleet,
                               std::int32_t highestGroup);
NumberLimits GroupRangeHighLimits(std::int32_t low, std::int32_t groupFleet,
                                std::int32_t highestGroup);

std::span<const FormRule> IdentityRules();

}  // namespace qpt
