// The "Unit - CCI Setup" form (Edit menu, command kFormCciSetup): the two
// serial ports of a CCI/Line Interface option board and the software handshake
// characters. The Edit item is selectable only while that board is chosen.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class CCI_SETUP_FORM : public EDIT_FORM {
 public:
  CCI_SETUP_FORM();
};

std::unique_ptr<EDIT_FORM> CreateCciSetupForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> CciSetupFormLayout();

}  // namespace qpt
