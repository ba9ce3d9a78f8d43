// The "Unit - Status Labels" form (Edit menu, command kFormStatusLabels): up to
// 30 status values with their display labels.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class STATUS_LABEL_FORM : public EDIT_FORM {
 public:
  STATUS_LABEL_FORM();
};

std::unique_ptr<EDIT_FORM> CreateStatusLabelForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> StatusLabelFormLayout();

}  // namespace qpt
