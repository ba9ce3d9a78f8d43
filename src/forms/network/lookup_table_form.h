// The "Unit - Lookup Table for 5 Digit Interfleet Calls" form (Edit menu,
// command kFormLookupTable): up to two other fleets the radio reaches with
// 5-digit interfleet numbers, each with its computed access string.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class LOOKUP_TABLE_FORM : public EDIT_FORM {
 public:
  LOOKUP_TABLE_FORM();
};

std::unique_ptr<EDIT_FORM> CreateLookupTableForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> LookupTableFormLayout();

}  // namespace qpt
