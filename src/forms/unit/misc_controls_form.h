// The "Unit - Miscellaneous Controls" form (Edit menu, command
// kFormMiscellaneousControls): the function button, backlighting, tones,
// power-up message and test mode, the INFO value of a call request, and
// push-to-talk call initiation.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class MISC_CONTROLS_FORM : public EDIT_FORM {
 public:
  MISC_CONTROLS_FORM();
};

std::unique_ptr<EDIT_FORM> CreateMiscControlsForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> MiscControlsFormLayout();

}  // namespace qpt
