#include "forms/element_copy.h"

#include <string>

#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"

namespace qpt {

void CopyFieldElement(FI_BASE& item, int from, int to) {
  if (from == to) return;
  if (FI_INTEGER* number = item.AsInteger()) {
    number->SetValue(number->GetValue(from), to);
  } else if (FI_STRING* text = item.AsString()) {
    const std::string value = text->GetValue(from);
    text->SetValue(value, to);
  } else if (FI_CHOICE* choice = item.AsChoice()) {
    choice->SetEnumPosition(choice->GetEnumPosition(from), to);
  }
}

}  // namespace qpt
