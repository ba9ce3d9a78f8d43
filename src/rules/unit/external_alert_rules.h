// Rules of the "Unit - External Alert" form: the external alert output with
// its delay, active time, cadence and the kinds of calls that trigger it.
// "Alert On All Calls" stands for the seven individual kinds together.
#pragma once

#include <span>

#include "rules/unit/unit_rules.h"

namespace qpt {

std::span<const FormRule> ExternalAlertRules();

}  // namespace qpt
