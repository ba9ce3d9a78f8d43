// The "Unit - Identity" form (Edit menu, command 11001): the radio's own
// individual number and group addresses, control category, despatcher,
// call queue and the number ranges it accepts.
#pragma once

#include <memory>
#include <span>

#include "forms/form_layout.h"
#include "forms/form_window.h"

namespace qpt {

class IDENTITY_FORM : public FORM_WINDOW {
 public:
  IDENTITY_FORM();
};

std::span<const FORM_ELEMENT> IdentityLayout();
std::unique_ptr<FORM_WINDOW> CreateIdentityForm();

}  // namespace qpt
