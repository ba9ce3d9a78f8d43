// Rules of the "Network - Parameters" form: an NX counter may not exceed the
// NC counter of its column (continuous or time-shared) and row group (NX1 by
// NC1, NX2 by NC2). Every other limit is a constant of the dictionary.
#pragma once

#include <span>

#include "rules/form_rules.h"

namespace qpt {

std::span<const FormRule> NetworkParametersRules();

}  // namespace qpt
