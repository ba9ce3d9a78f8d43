// The "Unit - Preset Calls" form (Edit menu, command kFormPresetCalls): the
// despatcher button's call string and up to 100 numbered preset calls, each
// with a label and a call string.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class PRESET_CALL_FORM : public EDIT_FORM {
 public:
  PRESET_CALL_FORM();
};

std::unique_ptr<EDIT_FORM> CreatePresetCallForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> PresetCallFormLayout();

}  // namespace qpt
