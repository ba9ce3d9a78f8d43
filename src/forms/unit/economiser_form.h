// The "Unit - Economiser" form (Edit menu, command kFormEconomiser): the
// battery economy timeouts with the ignition on and off, and the economy
// backlighting.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class ECONOMISER_FORM : public EDIT_FORM {
 public:
  ECONOMISER_FORM();
};

std::unique_ptr<EDIT_FORM> CreateEconomiserForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> EconomiserFormLayout();

}  // namespace qpt
