// The "Specification" form (Edit menu, command 11000): the band variant,
// the manufacturer's and model codes, serial numbers and the option board.
#pragma once

#include <memory>
#include <span>

#include "forms/form_layout.h"
#include "forms/form_window.h"

namespace qpt {

class SPECIFICATION_FORM : public FORM_WINDOW {
 public:
  SPECIFICATION_FORM();
};

std::span<const FORM_ELEMENT> SpecificationLayout();
std::unique_ptr<FORM_WINDOW> CreateSpecificationForm();

}  // namespace qpt
