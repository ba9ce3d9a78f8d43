// EDIT_FORM: what the 18 Edit forms share. Each is a class of its own that
// only gives its Edit code and its layout table; the title comes from the
// table of forms, and the layout is placed when the form is made.
#pragma once

#include <span>

#include "forms/form_layout.h"
#include "forms/form_window.h"

namespace qpt {

class EDIT_FORM : public FORM_WINDOW {
 public:
  EVENT_CODE Code() const { return code_; }
  // False when a placement failed (memory ran short) or an item of the
  // layout is missing: the form holds only part of its editors.
  bool Complete() const { return complete_; }

 protected:
  EDIT_FORM(EVENT_CODE code, std::span<const FORM_ELEMENT> layout);

 private:
  EVENT_CODE code_;
  bool complete_ = false;
};

}  // namespace qpt
