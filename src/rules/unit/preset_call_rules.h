// Rules of the "Unit - Preset Calls" form: the despatcher button's call
// string and up to 100 preset calls, each with its own number (0..99), a
// label no other preset call is keyed like, and a call string.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kDespCallStringMessage =
    "DESP BUTTON CALL STRING may contain the \t\t\t\t\t\t\t\t\t\t\t  following characters "
    "'0' - '9', '*' and '#'.";
inline constexpr std::string_view kPresetCallStringMessage =
    "CALL STRINGS may contain the following characters '0' - '9', '*' and '#'.";
inline constexpr std::string_view kPresetNumberUsedMessage =
    "Invalid Number - it has already been used";
inline constexpr std::string_view kPresetLabelInvalidMessage =
    "ERROR! The preset call string label entered contains invalid characters.";
inline constexpr std::string_view kPresetLabelUsedMessage =
    "ERROR! The preset call string label entered has already been used by another call "
    "string number.";

// Default number of a new preset call in row `newRow`, given the numbers of
// the rows in use: 0 for the only row, else the smallest 0..99 no other row
// holds, 100 (refused by the bounds) when all are taken.
std::int32_t NewPresetNumber(std::span<const std::int32_t> numbers, int newRow);

std::span<const FormRule> PresetCallRules();

}  // namespace qpt
