// Rules of the "Unit - Status Labels" form: up to 30 status values (1..30),
// each with its own number and a display label no other status is keyed
// like; a new status is labelled after its number (STATUS07).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kStatusNumberUsedMessage =
    "ERROR! The status number entered has already been used.";
inline constexpr std::string_view kStatusLabelInvalidMessage =
    "ERROR! The status label entered contains invalid characters.";
inline constexpr std::string_view kStatusLabelUsedMessage =
    "ERROR! The status label entered has already been used by another status number.";

// Default number of a new status in row `newRow`, given the numbers of the
// rows in use: the smallest from 1 upward that no other row holds (1 when no
// row is in use).
std::int32_t NewStatusNumber(std::span<const std::int32_t> numbers, int newRow);

// Default label of a status: "STATUS%02d".
std::string StatusLabelFor(std::int32_t number);

std::span<const FormRule> StatusLabelRules();

}  // namespace qpt
