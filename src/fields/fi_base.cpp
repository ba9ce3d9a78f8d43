#include "fields/fi_base.h"

#include <algorithm>

#include "fields/fi_array.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"

namespace qpt {

FI_BASE::FI_BASE(std::uint16_t kindBit, std::string_view identifier, FI_ARRAY* array,
                 const FieldShape& shape)
    : identifier_(identifier),
      array_(array),
      flags_(static_cast<std::uint16_t>(kindBit | shape.stateFlags)),
      elementsPerRow_(shape.elementsPerRow),
      minimumInUse_(shape.minimumInUse),
      defaultInUse_(shape.defaultInUse) {
  int rows = 1;
  if (array_ != nullptr) {
    SetFlags(field_flag::kMember);
    rows = std::max(array_->MaxRows(), 1);
  }
  totalElements_ = static_cast<std::uint16_t>(elementsPerRow_ * rows);
  inUse_.assign(static_cast<std::size_t>(rows), std::min(defaultInUse_, elementsPerRow_));
  if (kindBit != field_flag::kArray) {
    editors_.assign(totalElements_, nullptr);
  }
}

int FI_BASE::GetInUse(int row) const {
  if (!IsArrayMember()) return inUse_[0];
  if (row < 0 || row >= RowCount()) return 0;
  return inUse_[static_cast<std::size_t>(row)];
}

void FI_BASE::SetInUse(int count, int row) {
  if (IsArrayMember() && (row < 0 || row >= RowCount())) return;
  const std::size_t slot = IsArrayMember() ? static_cast<std::size_t>(row) : 0;
  inUse_[slot] = static_cast<std::uint8_t>(std::clamp(count, 0, int{elementsPerRow_}));
}

FieldEditor* FI_BASE::GetEditor(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= editors_.size()) return nullptr;
  return editors_[static_cast<std::size_t>(index)];
}

void FI_BASE::SetEditor(int index, FieldEditor* editor) {
  if (index < 0 || static_cast<std::size_t>(index) >= editors_.size()) return;
  editors_[static_cast<std::size_t>(index)] = editor;
}

FI_INTEGER* FI_BASE::AsInteger() { return IsNumeric() ? static_cast<FI_INTEGER*>(this) : nullptr; }
FI_STRING* FI_BASE::AsString() { return IsText() ? static_cast<FI_STRING*>(this) : nullptr; }
FI_ENUM* FI_BASE::AsEnum() { return IsChoiceList() ? static_cast<FI_ENUM*>(this) : nullptr; }
FI_BUTT* FI_BASE::AsButt() { return IsButton() ? static_cast<FI_BUTT*>(this) : nullptr; }
FI_CHOICE* FI_BASE::AsChoice() { return IsChoice() ? static_cast<FI_CHOICE*>(this) : nullptr; }
FI_ARRAY* FI_BASE::AsArray() { return IsArray() ? static_cast<FI_ARRAY*>(this) : nullptr; }
const FI_INTEGER* FI_BASE::AsInteger() const { return const_cast<FI_BASE*>(this)->AsInteger(); }
const FI_STRING* FI_BASE::AsString() const { return const_cast<FI_BASE*>(this)->AsString(); }
const FI_ENUM* FI_BASE::AsEnum() const { return const_cast<FI_BASE*>(this)->AsEnum(); }
const FI_BUTT* FI_BASE::AsButt() const { return const_cast<FI_BASE*>(this)->AsButt(); }
const FI_CHOICE* FI_BASE::AsChoice() const { return const_cast<FI_BASE*>(this)->AsChoice(); }
const FI_ARRAY* FI_BASE::AsArray() const { return const_cast<FI_BASE*>(this)->AsArray(); }

int GetInUse(const FI_BASE& item, int row) { return item.GetInUse(row); }
void SetInUse(FI_BASE& item, int count, int row) { item.SetInUse(count, row); }

}  // namespace qpt
