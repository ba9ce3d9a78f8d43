#include "forms/edit_form.h"

#include "forms/edit_forms.h"

namespace qpt {

namespace {

std::string TitleOf(EVENT_CODE code) {
  const EditForm* form = FindEditForm(code);
  return form != nullptr ? form->menuText : std::string{};
}

}  // namespace

EDIT_FORM::EDIT_FORM(EVENT_CODE code, std::span<const FORM_ELEMENT> layout)
    : FORM_WINDOW(0, TitleOf(code), FORM_EDIT, kEditFormLeft, kEditFormTop, kEditFormWidth,
                  kEditFormHeight),
      code_(code) {
  int missing = 0;
  complete_ = BuildFormLayout(*this, layout, &missing) && missing == 0;
}

}  // namespace qpt
