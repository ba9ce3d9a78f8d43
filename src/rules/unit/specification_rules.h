// Rules of the "Specification" form: the serial number's default, which also
// marks the data as of the new database format, and the option board, which
// alone decides whether the CCI set-up form can be opened.
#pragma once

#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kCciSetupEditItem = "Unit - CCI Setup";
inline constexpr std::string_view kCciBoard = "CCI/Line Interface";

// Default of `esn`: 0. Run at start-up and by every reset to defaults, it
// marks the data as of the new database format and makes the CCI set-up
// entry of the Edit menu unselectable (no option board is fitted then).
std::int32_t EsnDefault();

// Rule of `optBrdType`: the CCI set-up entry is selectable only while the
// CCI/Line Interface board is chosen.
EVENT_CODE OptionBoardRule(EVENT_CODE event);

std::span<const FormRule> SpecificationRules();

}  // namespace qpt
