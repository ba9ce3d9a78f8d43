// The "Network - Hunt Parameters" form (Edit menu, command
// kFormHuntParameters): revalidation and comprehensive hunt, up to 32 normal
// hunt channels and up to 10 ranges of non-applicable channels.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class HUNT_PARAMETERS_FORM : public EDIT_FORM {
 public:
  HUNT_PARAMETERS_FORM();
};

std::unique_ptr<EDIT_FORM> CreateHuntParametersForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> HuntParametersFormLayout();

}  // namespace qpt
