// The "Own Fleet Identity" form (Edit menu, command kFormOwnFleetIdentity): the
// fleet number prefix, the fleet numbers and highest numbers for individual and
// group calls, the prime despatcher and emergency addresses, the dialling
// scheme and the call time limits.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class FLEET_IDENTITY_FORM : public EDIT_FORM {
 public:
  FLEET_IDENTITY_FORM();
};

std::unique_ptr<EDIT_FORM> CreateFleetIdentityForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> FleetIdentityFormLayout();

}  // namespace qpt
