// Rules of the "Network - Identity" form: the limits of the system identity
// fields depend on whether the network is National (`ntType` code 1) or
// Regional.
#pragma once

#include <cstdint>
#include <span>

#include "rules/form_rules.h"

namespace qpt {

inline constexpr std::int32_t kNationalNetworkCode = 1;

NumberLimits NetworkIdentityCodeLimits(bool national);

// `areaFldLen` and `zoneFldLen`.
NumberLimits AreaZoneLengthLimits(bool national);

// `silFldLen`: 0 switches the SIL field off, else 3 up to the type's limit.
NumberLimits SilLengthLimits(bool national, std::int32_t length);

std::span<const FormRule> NetworkIdentityRules();

}  // namespace qpt
