// The "Unit - Acquisition Data" form (Edit menu, command kFormAcquisitionData):
// up to 8 acquisition authorisations by full, area or zone code, up to 4 NDD
// preference entries, and the home zone.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class ACQUISITION_FORM : public EDIT_FORM {
 public:
  ACQUISITION_FORM();
};

std::unique_ptr<EDIT_FORM> CreateAcquisitionForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> AcquisitionFormLayout();

}  // namespace qpt
