// The "Network - Parameters" form (Edit menu, command kFormNetworkParameters):
// the counters of the control-channel protocol for continuous and time-shared
// control channels, and its single counters and timers.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class NETWORK_PARAMETERS_FORM : public EDIT_FORM {
 public:
  NETWORK_PARAMETERS_FORM();
};

std::unique_ptr<EDIT_FORM> CreateNetworkParametersForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> NetworkParametersFormLayout();

}  // namespace qpt
