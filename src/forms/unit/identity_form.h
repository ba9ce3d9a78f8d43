// The "Unit - Identity" form (Edit menu, command kFormUnitIdentity): the
// radio's own individual number and group addresses, control category,
// despatcher, call queue and the number ranges it accepts.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class IDENTITY_FORM : public EDIT_FORM {
 public:
  IDENTITY_FORM();
};

std::unique_ptr<EDIT_FORM> CreateIdentityForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> IdentityFormLayout();

}  // namespace qpt
