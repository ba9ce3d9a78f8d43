#include "fields/field_list.h"

#include "fields/array_rows.h"

namespace qpt {

namespace {

FIELD_LIST*& Installed() {
  static FIELD_LIST* list = nullptr;
  return list;
}

}  // namespace

FIELD_LIST::~FIELD_LIST() {
  if (Installed() == this) Installed() = nullptr;
}

void FIELD_LIST::Append(std::unique_ptr<FI_BASE> item) {
  byIdentifier_.try_emplace(item->Identifier(), item.get());  // the first one stays
  items_.push_back(std::move(item));
}

FI_BASE* FIELD_LIST::FindByIdentifier(std::string_view identifier) const {
  const auto it = byIdentifier_.find(std::string(identifier));
  return it == byIdentifier_.end() ? nullptr : it->second;
}

void ResetElement(FI_BASE& item, int index) {
  if (FI_INTEGER* number = item.AsInteger()) {
    number->SetValue(number->GetDefaultData(), index);
  } else if (FI_STRING* text = item.AsString()) {
    text->SetValue(text->GetDefaultData(), index);
  } else if (FI_CHOICE* choice = item.AsChoice()) {
    choice->SetValueByCode(choice->DefaultCode(), index);
  }
}

void ResetToDefaults(FIELD_LIST& list) {
  for (FI_BASE& item : list) {
    if (FI_ARRAY* array = item.AsArray()) {
      array->SetRowsInUse(array->DefaultRows());
      for (int column = 0; column < array->MemberCount(); ++column) {
        FI_BASE* member = array->Member(column);
        if (member == nullptr) continue;
        for (int row = 0; row < array->MaxRows(); ++row) ResetRow(*member, row);
      }
    } else if (!item.IsArrayMember()) {
      ResetRow(item, 0);
    }
  }
}

FIELD_LIST& Fields() {
  static FIELD_LIST empty;
  return Installed() != nullptr ? *Installed() : empty;
}

void SetFields(FIELD_LIST* list) { Installed() = list; }

FI_BASE* FindByIdentifier(std::string_view identifier) {
  return Fields().FindByIdentifier(identifier);
}

}  // namespace qpt
