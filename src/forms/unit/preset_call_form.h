// The "Unit - Preset Calls" form (Edit menu, command 11003): the despatcher
// button's call string and up to 100 numbered preset calls, each with a
// label and a call string.
#pragma once

#include <memory>

#include "forms/edit_form.h"

namespace qpt {

class PRESET_CALL_FORM : public EDIT_FORM {
 public:
  PRESET_CALL_FORM();
};

std::unique_ptr<EDIT_FORM> CreatePresetCallForm();

}  // namespace qpt
