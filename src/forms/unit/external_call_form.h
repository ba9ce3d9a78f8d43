// The "Unit - External Call Facility" form (Edit menu, command
// kFormExternalCallFacility): the emergency call request string and the silent
// SOS call with its retries and timing.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class EXTERNAL_CALL_FORM : public EDIT_FORM {
 public:
  EXTERNAL_CALL_FORM();
};

std::unique_ptr<EDIT_FORM> CreateExternalCallForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> ExternalCallFormLayout();

}  // namespace qpt
