// What the rules read and change of other items while a callback runs.
// Callbacks take no arguments, so they reach other items by identifier in the
// process's field list: their values through fields/field_values.h, their
// editors through the screen glue below. An identifier the list lacks, or one
// of another kind, reads as 0 or an empty text and changes nothing (the rules'
// installation has reported it already).
#pragma once

#include <string_view>

#include "fields/field_values.h"

namespace qpt {

// The screen glue on one element.
void LockField(std::string_view id, int index = 0);
void UnlockField(std::string_view id, int index = 0);
void SetFieldLocked(std::string_view id, bool locked, int index = 0);
void RefreshField(std::string_view id, int index = 0);
// A field message of the item, shown after the commit (ShowFieldMessage).
void FieldMessage(std::string_view id, std::string_view text);

// The row being edited of an array (CurrentRow of its group window); 0 for
// an identifier that is no array.
int CurrentRowOf(std::string_view arrayId);

}  // namespace qpt
