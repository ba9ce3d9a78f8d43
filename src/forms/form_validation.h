// The validation walk of a form: its editors in list order, the objects of
// a group window in place of the group window. ValidateEditor commits one
// editor as the user leaving it would (rules held back), ValidateForm every
// editor until the first rejected value. Used by the closing validation of
// an Edit form and by the final validation.
#pragma once

#include <cstdint>
#include <vector>

namespace qpt {

class FORM_EDITOR;
class UI_WINDOW;

std::vector<FORM_EDITOR*> FormEditors(const UI_WINDOW& form);

// 0, or -1 when the editor's value was rejected (the editor then stays
// current).
int ValidateEditor(FORM_EDITOR& editor);
// 0, or -1 at the first rejected value; `refused`, when given, is then set
// to the editor that rejected it.
int ValidateForm(const UI_WINDOW& form, FORM_EDITOR** refused = nullptr);

// Every editor whose row holds values shows the stored value again.
void RefreshAllEditors(const UI_WINDOW& form);

// Sets (on) or clears the bits on the item of every editor of the form.
void SetFormItemState(const UI_WINDOW& form, bool on, std::uint16_t bits);

}  // namespace qpt
