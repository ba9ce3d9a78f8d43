// The "Unit - External Alert" form (Edit menu, command kFormExternalAlert): the
// external alert output, its delays and cadence, and the kinds of call that set
// it off.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class EXTERNAL_ALERT_FORM : public EDIT_FORM {
 public:
  EXTERNAL_ALERT_FORM();
};

std::unique_ptr<EDIT_FORM> CreateExternalAlertForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> ExternalAlertFormLayout();

}  // namespace qpt
