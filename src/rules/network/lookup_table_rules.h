// Rules of the "Unit - Lookup Table for 5 Digit Interfleet Calls" form: up to
// two other fleets reached by a 5-digit access string. Each row's string
// follows from its fleet type, row and the digit class of its highest number.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rules/network/fleet_identity_rules.h"

namespace qpt {

// One row of the lookup table as the rules see it.
struct LookupRow {
  std::int32_t highest = 0;  // `lookupTable_highestNumInFt`
  std::int32_t fleet = 0;    // `lookupTable_ftNum`
  bool group = false;        // `lookupTable_ftType` is "Group"
};

// Bounds of `lookupTable_highestNumInFt` for the row. Computed in 16 bits on
// the low 16 bits of the fleet number, as the radio's numbering does.
NumberLimits LookupHighestLimits(const LookupRow& row, bool zvei);

// The 5-digit access string of table row `rowIndex` (0 or 1): type digit
// ("2" individual, "9" group), row digit, "N" or "0" by digit class, "NN".
// Empty when the row's highest number is outside its bounds.
std::string LookupAccessString(int rowIndex, const LookupRow& row, bool zvei);

std::span<const FormRule> LookupTableRules();

}  // namespace qpt
