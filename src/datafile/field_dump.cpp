#include "datafile/field_dump.h"

#include "datafile/dump_text.h"
#include "fields/field_list.h"

#include <ostream>
#include <sstream>

namespace qpt {

std::string DumpValue(const FI_BASE& item, int index) {
  if (const FI_INTEGER* number = item.AsInteger()) {
    return number->FormatValue(number->GetValue(index));
  }
  if (const FI_STRING* text = item.AsString()) return QuoteText(text->GetValue(index));
  if (const FI_CHOICE* choice = item.AsChoice()) return QuoteText(choice->GetEnumString(index));
  return {};
}

void DumpFields(const FIELD_LIST& list, std::ostream& out) {
  for (const FI_BASE& item : list) {
    if (const FI_ARRAY* array = item.AsArray()) {
      out << array->Identifier() << ".rows = " << array->RowsInUse() << '\n';
    } else if (const FI_ARRAY* owner = item.GetArray()) {
      for (int row = 0; row < owner->RowsInUse(); ++row) {
        out << item.Identifier() << '[' << row << "] = "
            << DumpValue(item, row * item.ElementsPerRow()) << '\n';
      }
    } else {
      out << item.Identifier() << " = " << DumpValue(item, 0) << '\n';
    }
  }
}

std::string DumpFields(const FIELD_LIST& list) {
  std::ostringstream out;
  DumpFields(list, out);
  return out.str();
}

}  // namespace qpt
