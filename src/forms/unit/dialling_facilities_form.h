// The "Unit - Dialling Facilities" form (Edit menu, command
// kFormDiallingFacilities): which call types and dialling features the unit may
// use. Its fields carry no rules of their own.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class DIALLING_FACILITIES_FORM : public EDIT_FORM {
 public:
  DIALLING_FACILITIES_FORM();
};

std::unique_ptr<EDIT_FORM> CreateDiallingFacilitiesForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> DiallingFacilitiesFormLayout();

}  // namespace qpt
