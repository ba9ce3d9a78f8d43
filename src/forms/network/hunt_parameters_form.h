// The "Network - Hunt Parameters" form (Edit menu, command 11016):
// revalidation and comprehensive hunt, up to 32 normal hunt channels and up
// to 10 ranges of non-applicable channels.
#pragma once

#include <memory>

#include "forms/edit_form.h"

namespace qpt {

class HUNT_PARAMETERS_FORM : public EDIT_FORM {
 public:
  HUNT_PARAMETERS_FORM();
};

std::unique_ptr<EDIT_FORM> CreateHuntParametersForm();

}  // namespace qpt
