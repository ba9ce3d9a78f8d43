// Rules of the "Unit - Miscellaneous Controls" form: the function button,
// whose call string exists only for preset calls and whose momentary or
// latching operation only for the auxiliary output, and the power-up
// message, which the radio's display can show only in its own characters.
#pragma once

#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kFcnCallStringMessage =
    "FCN BUTTON CALL STRING may contain the \t\t\t\t\t\t\t\t\t\t\t  following characters "
    "'0' - '9', '*' and '#'.";
inline constexpr std::string_view kPowerUpMessageInvalid =
    "ERROR! POWER-UP MESSAGE may include the characters 'A' - 'Z', '0' - '9', '*', '/', "
    "'\\', '+', '-', '<', '>' and space.";

// The characters of a power-up message.
inline constexpr std::string_view kPowerUpCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*/-+\\<> ";

std::span<const FormRule> MiscControlsRules();

}  // namespace qpt
