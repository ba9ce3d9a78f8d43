// The "Specification" form (Edit menu, command kFormSpecification): the band
// variant, the manufacturer's and model codes, serial numbers and the option
// board.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class SPECIFICATION_FORM : public EDIT_FORM {
 public:
  SPECIFICATION_FORM();
};

std::unique_ptr<EDIT_FORM> CreateSpecificationForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> SpecificationFormLayout();

}  // namespace qpt
