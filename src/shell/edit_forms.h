// The 18 Edit forms in Edit-menu order: what creates each one. A form joins
// with its layout; until then its row has no factory and its command does
// nothing.
#pragma once

#include <memory>
#include <span>

#include "toolkit/event.h"

namespace qpt {

class FORM_WINDOW;

using EditFormFactory = std::unique_ptr<FORM_WINDOW> (*)();

struct EditFormRow {
  EVENT_CODE code;  // 11000 .. 11017
  EditFormFactory create;
};

std::span<const EditFormRow> EditFormTable();

// A new form for an Edit command, or nullptr when that form is not built.
std::unique_ptr<FORM_WINDOW> CreateEditForm(EVENT_CODE code);

}  // namespace qpt
