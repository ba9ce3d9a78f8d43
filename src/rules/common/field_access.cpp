#include "rules/common/field_access.h"

#include "fields/field_list.h"
#include "fields/field_screen.h"

namespace qpt {

namespace {

FI_BASE* Item(std::string_view id) { return FindByIdentifier(id); }

// Rows in use of the array `item` belongs to; 1 for an item of its own.
int RowsOf(const FI_BASE& item) {
  const FI_ARRAY* array = item.GetArray();
  return array ? array->RowsInUse() : 1;
}

}  // namespace

std::int32_t StoredValue(std::string_view id, int index) {
  FI_INTEGER* item = FindAs<FI_INTEGER>(id);
  return item ? item->GetStoredValue(index) : 0;
}

bool SetStoredValue(std::string_view id, std::int32_t stored, int index) {
  FI_INTEGER* item = FindAs<FI_INTEGER>(id);
  return item && item->SetValue(item->FromStored(stored), index);
}

std::string TextValue(std::string_view id, int index) {
  FI_STRING* item = FindAs<FI_STRING>(id);
  return item ? item->GetValue(index) : std::string();
}

bool SetTextValue(std::string_view id, std::string_view text, int index) {
  FI_STRING* item = FindAs<FI_STRING>(id);
  return item && item->SetValue(text, index);
}

std::string ChoiceText(std::string_view id, int index) {
  FI_CHOICE* item = FindAs<FI_CHOICE>(id);
  return item ? item->GetEnumString(index) : std::string();
}

std::int32_t ChoiceCode(std::string_view id, int index) {
  FI_CHOICE* item = FindAs<FI_CHOICE>(id);
  return item ? item->GetEnumCode(index) : 0;
}

bool SetChoiceByCode(std::string_view id, std::int16_t code, int index) {
  FI_CHOICE* item = FindAs<FI_CHOICE>(id);
  return item && item->SetValueByCode(code, index);
}

void LockField(std::string_view id, int index) { SetFieldLocked(id, true, index); }

void UnlockField(std::string_view id, int index) { SetFieldLocked(id, false, index); }

void SetFieldLocked(std::string_view id, bool locked, int index) {
  FI_BASE* item = Item(id);
  if (!item) return;
  if (locked) {
    Screen().LockElement(*item, index);
  } else {
    Screen().UnlockElement(*item, index);
  }
}

void RefreshField(std::string_view id, int index) {
  if (FI_BASE* item = Item(id)) Screen().RefreshEditor(*item, index);
}

void FieldMessage(std::string_view id, std::string_view text) {
  Screen().ShowFieldMessage(Item(id), text);
}

int RowsInUse(std::string_view arrayId) {
  FI_ARRAY* array = FindAs<FI_ARRAY>(arrayId);
  return array ? array->RowsInUse() : 0;
}

int CurrentRowOf(std::string_view arrayId) {
  FI_ARRAY* array = FindAs<FI_ARRAY>(arrayId);
  return array ? Screen().CurrentRow(*array) : 0;
}

std::vector<std::int32_t> StoredColumn(std::string_view id) {
  std::vector<std::int32_t> values;
  if (FI_INTEGER* item = FindAs<FI_INTEGER>(id)) {
    for (int row = 0; row < RowsOf(*item); ++row) values.push_back(item->GetStoredValue(row));
  }
  return values;
}

std::vector<std::string> TextColumn(std::string_view id) {
  std::vector<std::string> values;
  if (FI_STRING* item = FindAs<FI_STRING>(id)) {
    for (int row = 0; row < RowsOf(*item); ++row) values.push_back(item->GetValue(row));
  }
  return values;
}

}  // namespace qpt
