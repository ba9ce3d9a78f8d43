// Rules of the "Unit - Conventional Channels" form: up to 10 channels, each
// with its own access number (101..110, 101..109 under ZVEI dialling, where
// 110 is no valid number) and receive and transmit frequencies inside the
// band of the radio type, on a 5 kHz or 6.25 kHz raster.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kAccessNumberUsedMessage =
    "ERROR! This access number has already been used";
inline constexpr std::string_view kRxAbove230Message =
    "WARNING! The entered frequency is above 230.5 MHz.";
inline constexpr std::string_view kTxAbove225Message =
    "WARNING! The entered frequency is above 225 MHz.";

inline constexpr std::int32_t kFirstAccessNumber = 101;

// Upper bound of an access number: 109 under ZVEI dialling, else 110.
std::int32_t AccessNumberUpper(bool zvei);

// Default access number of a new channel in row `newRow`, given the numbers
// of the rows in use: 101 for the only row, else the smallest free number
// 101..upper (other rows' numbers outside that range take nothing); 0 when
// all are taken, which the bounds check then refuses.
std::int32_t NewAccessNumber(std::span<const std::int32_t> numbers, int newRow, bool zvei);

// The warning a frequency `hz` draws for radio type `radioTypeCode`: above
// 230.5 MHz received or 225 MHz transmitted in the 175-235 MHz band. Empty
// when there is none.
std::string_view FrequencyWarning(std::int32_t radioTypeCode, std::int32_t hz, bool transmit);

std::span<const FormRule> ConventionalChannelRules();

}  // namespace qpt
