#include "fields/field_values.h"

#include "fields/field_list.h"

namespace qpt {

namespace {

// Rows in use of the array `item` belongs to; 1 for an item of its own.
int RowsOf(const FI_BASE& item) {
  const FI_ARRAY* array = item.GetArray();
  return array ? array->RowsInUse() : 1;
}

}  // namespace

FI_BASE* ValuesByIdentifier::Find(std::string_view id) const { return list_->FindByIdentifier(id); }

std::int32_t ValuesByIdentifier::StoredValue(std::string_view id, int index) const {
  const FI_INTEGER* item = list_->FindAs<FI_INTEGER>(id);
  return item ? item->GetStoredValue(index) : 0;
}

bool ValuesByIdentifier::SetStoredValue(std::string_view id, std::int32_t stored, int index) const {
  FI_INTEGER* item = list_->FindAs<FI_INTEGER>(id);
  return item && item->SetValue(item->FromStored(stored), index);
}

std::string ValuesByIdentifier::TextValue(std::string_view id, int index) const {
  const FI_STRING* item = list_->FindAs<FI_STRING>(id);
  return item ? item->GetValue(index) : std::string();
}

bool ValuesByIdentifier::SetTextValue(std::string_view id, std::string_view text, int index) const {
  FI_STRING* item = list_->FindAs<FI_STRING>(id);
  return item && item->SetValue(text, index);
}

std::string ValuesByIdentifier::ChoiceText(std::string_view id, int index) const {
  const FI_CHOICE* item = list_->FindAs<FI_CHOICE>(id);
  return item ? item->GetEnumString(index) : std::string();
}

std::int32_t ValuesByIdentifier::ChoiceCode(std::string_view id, int index) const {
  const FI_CHOICE* item = list_->FindAs<FI_CHOICE>(id);
  return item ? item->GetEnumCode(index) : 0;
}

bool ValuesByIdentifier::SetChoiceByCode(std::string_view id, std::int32_t code, int index) const {
  FI_CHOICE* item = list_->FindAs<FI_CHOICE>(id);
  return item && item->SetValueByCode(static_cast<std::int16_t>(code), index);
}

int ValuesByIdentifier::RowsInUse(std::string_view arrayId) const {
  const FI_ARRAY* array = list_->FindAs<FI_ARRAY>(arrayId);
  return array ? array->RowsInUse() : 0;
}

int ValuesByIdentifier::MaxRows(std::string_view arrayId) const {
  const FI_ARRAY* array = list_->FindAs<FI_ARRAY>(arrayId);
  return array ? array->MaxRows() : 0;
}

bool ValuesByIdentifier::SetRowsInUse(std::string_view arrayId, int rows) const {
  FI_ARRAY* array = list_->FindAs<FI_ARRAY>(arrayId);
  if (array == nullptr) return false;
  array->SetRowsInUse(rows);
  return true;
}

std::vector<std::int32_t> ValuesByIdentifier::StoredColumn(std::string_view id) const {
  std::vector<std::int32_t> values;
  if (const FI_INTEGER* item = list_->FindAs<FI_INTEGER>(id)) {
    for (int row = 0; row < RowsOf(*item); ++row) values.push_back(item->GetStoredValue(row));
  }
  return values;
}

std::vector<std::string> ValuesByIdentifier::TextColumn(std::string_view id) const {
  std::vector<std::string> values;
  if (const FI_STRING* item = list_->FindAs<FI_STRING>(id)) {
    for (int row = 0; row < RowsOf(*item); ++row) values.push_back(item->GetValue(row));
  }
  return values;
}

int ValuesByIdentifier::RowHolding(std::string_view arrayId, std::string_view memberId,
                            std::int32_t number) const {
  for (int row = 0; row < RowsInUse(arrayId); ++row) {
    if (StoredValue(memberId, row) == number) return row;
  }
  return -1;
}

ValuesByIdentifier ProcessValues() { return ValuesByIdentifier(Fields()); }

}  // namespace qpt
