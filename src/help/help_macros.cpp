#include "help/help_macros.h"

#include <array>
#include <cmath>

#include "fields/fi_array.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"
#include "fields/field_screen.h"
#include "state/state.h"

namespace qpt {

namespace {

using V = MACRO_VALUE;

// The array an array macro is about: the array itself, or the array of the
// member named.
const FI_ARRAY* ArrayOf(const FI_BASE& item) {
  if (const FI_ARRAY* array = item.AsArray()) return array;
  return item.GetArray();
}

V AccessLevel(const FI_BASE*, int) { return V::Number(accessLevel); }

// A choice's stored code counts as its number, as the radio keeps it.
V Data(const FI_BASE* item, int index) {
  if (const FI_INTEGER* n = item->AsInteger()) return V::Number(n->GetStoredValue(index));
  if (const FI_STRING* t = item->AsString()) return V::Text(t->GetValue(index));
  if (const FI_CHOICE* c = item->AsChoice()) return V::Number(c->GetEnumCode(index));
  return V::WrongKind();
}

V EnumString(const FI_BASE* item, int index) {
  if (const FI_CHOICE* c = item->AsChoice()) return V::Text(c->GetEnumString(index));
  return V::WrongKind();
}

V FieldsDisplayed(const FI_BASE* item, int row) { return V::Number(GetInUse(*item, row)); }

V DefaultData(const FI_BASE* item, int) {
  if (const FI_INTEGER* n = item->AsInteger()) {
    return V::Number(static_cast<std::int64_t>(std::trunc(n->GetDefaultData())));
  }
  if (const FI_STRING* t = item->AsString()) return V::Text(t->GetDefaultData());
  if (item->IsButton()) return {};  // a cycling button has no default to show
  if (const FI_CHOICE* c = item->AsChoice()) {
    return V::Number(c->GetChoice(c->DefaultPosition()).code);
  }
  return V::WrongKind();
}

V LowerBound(const FI_BASE* item, int) {
  const FI_INTEGER* n = item->AsInteger();
  return n != nullptr ? V::Number(n->GetLowerBound()) : V::WrongKind();
}

V UpperBound(const FI_BASE* item, int) {
  const FI_INTEGER* n = item->AsInteger();
  return n != nullptr ? V::Number(n->GetUpperBound()) : V::WrongKind();
}

V BetweenBound(const FI_BASE* item, int) {
  const FI_INTEGER* n = item->AsInteger();
  return n != nullptr ? V::Number(n->GetBetweenBound()) : V::WrongKind();
}

V CurrentIndex(const FI_BASE* item, int) { return V::Number(Screen().CurrentElement(*item)); }

V EnumCount(const FI_BASE* item, int) {
  const FI_CHOICE* c = item->AsChoice();
  return c != nullptr ? V::Number(c->ChoiceCount()) : V::WrongKind();
}

V FieldsInList(const FI_BASE* item, int) { return V::Number(item->ElementsPerRow()); }

V CurrentIdentifier(const FI_BASE* item, int) {
  if (auto id = Screen().CurrentIdentifier(*item)) return V::Text(*id);
  return {};
}

V CurrentRow(const FI_BASE* item, int) {
  const FI_ARRAY* array = ArrayOf(*item);
  return array != nullptr ? V::Number(Screen().CurrentRow(*array)) : V::WrongKind();
}

V RowsInArray(const FI_BASE* item, int) {
  const FI_ARRAY* array = ArrayOf(*item);
  return array != nullptr ? V::Number(array->RowsInUse()) : V::WrongKind();
}

V ColumnsInArray(const FI_BASE* item, int) {
  const FI_ARRAY* array = ArrayOf(*item);
  return array != nullptr ? V::Number(array->MemberCount()) : V::WrongKind();
}

using A = MacroArguments;

constexpr std::array kMacros{
    HELP_MACRO{"GET_ACCESS_LEVEL", A::kNone, false, AccessLevel},
    HELP_MACRO{"GET_DATA", A::kIdentifierAndIndex, false, Data},
    HELP_MACRO{"GET_ENUM_STRING", A::kIdentifierAndIndex, false, EnumString},
    HELP_MACRO{"NUMBER_FIELDS_DISPLAYED", A::kIdentifierAndIndex, false, FieldsDisplayed},
    HELP_MACRO{"GET_DEFAULT_DATA", A::kIdentifier, false, DefaultData},
    HELP_MACRO{"GET_LOWER_BOUND", A::kIdentifier, false, LowerBound},
    HELP_MACRO{"GET_UPPER_BOUND", A::kIdentifier, false, UpperBound},
    HELP_MACRO{"GET_BETWEEN_BOUND", A::kIdentifier, false, BetweenBound},
    HELP_MACRO{"GET_CURRENT_INDEX", A::kIdentifier, false, CurrentIndex},
    HELP_MACRO{"NUM_ENUM_IN_LIST", A::kIdentifier, false, EnumCount},
    HELP_MACRO{"NUMBER_FIELDS_IN_LIST", A::kIdentifier, false, FieldsInList},
    HELP_MACRO{"GET_CURRENT_FIELD_IDENTIFIER", A::kIdentifier, false, CurrentIdentifier},
    HELP_MACRO{"GET_CURRENT_ROW", A::kIdentifier, true, CurrentRow},
    HELP_MACRO{"NUMBER_ROWS_IN_ARRAY", A::kIdentifier, true, RowsInArray},
    HELP_MACRO{"NUMBER_COLUMNS_IN_ARRAY", A::kIdentifier, true, ColumnsInArray},
};

}  // namespace

const HELP_MACRO* FindHelpMacro(std::string_view name) {
  for (const HELP_MACRO& macro : kMacros) {
    if (macro.name == name) return &macro;
  }
  return nullptr;
}

}  // namespace qpt
