#include "rules/common/field_access.h"

#include "fields/field_list.h"
#include "fields/field_screen.h"

namespace qpt {

void LockField(std::string_view id, int index) { SetFieldLocked(id, true, index); }

void UnlockField(std::string_view id, int index) { SetFieldLocked(id, false, index); }

void SetFieldLocked(std::string_view id, bool locked, int index) {
  FI_BASE* item = FindByIdentifier(id);
  if (!item) return;
  if (locked) {
    Screen().LockElement(*item, index);
  } else {
    Screen().UnlockElement(*item, index);
  }
}

void RefreshField(std::string_view id, int index) {
  if (FI_BASE* item = FindByIdentifier(id)) Screen().RefreshEditor(*item, index);
}

void FieldMessage(std::string_view id, std::string_view text) {
  Screen().ShowFieldMessage(FindByIdentifier(id), text);
}

int CurrentRowOf(std::string_view arrayId) {
  FI_ARRAY* array = FindAs<FI_ARRAY>(arrayId);
  return array ? Screen().CurrentRow(*array) : 0;
}

}  // namespace qpt
