// The "Network - Identity" form (Edit menu, command kFormNetworkIdentity): the
// network type and identity code, the lengths of the area, zone and SIL fields,
// and the pressel message counts.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class NETWORK_IDENTITY_FORM : public EDIT_FORM {
 public:
  NETWORK_IDENTITY_FORM();
};

std::unique_ptr<EDIT_FORM> CreateNetworkIdentityForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> NetworkIdentityFormLayout();

}  // namespace qpt
