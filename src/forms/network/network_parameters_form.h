// The "Network - Parameters" form (Edit menu, command 11015): the counters
// of the control-channel protocol for continuous and time-shared control
// channels, and its single counters and timers.
#pragma once

#include <memory>

#include "forms/edit_form.h"

namespace qpt {

class NETWORK_PARAMETERS_FORM : public EDIT_FORM {
 public:
  NETWORK_PARAMETERS_FORM();
};

std::unique_ptr<EDIT_FORM> CreateNetworkParametersForm();

}  // namespace qpt
