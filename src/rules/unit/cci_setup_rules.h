// Rules of the "Unit - CCI Setup" form: the software handshake characters of
// the CCI/Line Interface ports, held as at most two hexadecimal digits.
#pragma once

#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kNotHexMessage =
    "ERROR! The value entered is not hex number between 0 and FF";

std::span<const FormRule> CciSetupRules();

}  // namespace qpt
