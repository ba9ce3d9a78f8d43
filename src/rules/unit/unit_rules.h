// The callbacks of the twelve unit forms, attached to the items of the field
// dictionary. Each form's rule file gives a table of its fields and their
// callbacks; InstallUnitRules attaches them all.
#pragma once

#include <array>
#include <span>

#include "rules/form_rules.h"

namespace qpt {

// The rule tables of the unit forms, one per form that gives callbacks (the
// dialling facilities give none), in Edit-menu order.
using UnitRuleTables = std::array<std::span<const FormRule>, 11>;
UnitRuleTables UnitFormRules();

// Attaches the callbacks of all twelve unit forms. Run once after
// BuildDictionary and before the start-up defaults are applied (defaults that
// come from a callback need it attached).
void InstallUnitRules(FIELD_LIST& list);

}  // namespace qpt
