// Rules of the "Unit - Economiser" form: two battery economy timeouts (with
// the ignition on and off), each the sum of its hour, minute and second
// fields and between 10 seconds and 18 hours. A disabled timeout is held at
// its shortest, 0 h 0 min 10 s, and cannot be edited.
#pragma once

#include <cstdint>
#include <span>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::int32_t kLongestHours = 18;
inline constexpr std::int32_t kShortestSeconds = 10;

// Minutes of a timeout of `hours` hours: 0..59, or 0 alone at 18 hours.
NumberLimits TimeoutMinuteLimits(std::int32_t hours);
// Seconds: as the minutes at most; at least 10 while hours and minutes are 0.
NumberLimits TimeoutSecondLimits(std::int32_t hours, std::int32_t minutes);

std::span<const FormRule> EconomiserRules();

}  // namespace qpt
