#include "fields/dictionary/dictionary.h"

#include <memory>

#include "fields/dictionary/dictionary_table.h"
#include "fields/field_list.h"

namespace qpt {

namespace {

using dictionary::Entry;
using dictionary::Kind;

FI_BASE& AddNumber(FIELD_LIST& list, const Entry& e, FI_ARRAY* array) {
  FI_INTEGER::Setup setup;
  setup.defaultValue = e.defaultValue;
  setup.lowerBound = e.lower;
  setup.upperBound = e.upper;
  setup.step = e.step;
  setup.boundFlags = e.dynamic;
  setup.scaleFlags = e.scaleFlags;
  setup.decimals = e.decimals;
  return list.Add(std::make_unique<FI_INTEGER>(e.identifier, array, setup));
}

FI_BASE& AddText(FIELD_LIST& list, const Entry& e, FI_ARRAY* array) {
  const std::uint8_t flags = (e.dynamic & bound_flag::kDefault) ? string_flag::kDefaultCallback : 0;
  return list.Add(std::make_unique<FI_STRING>(e.identifier, array, e.text, e.maxLength, flags));
}

// The default choice is named by its text; its position and code follow.
template <class T>
FI_BASE& AddChoice(FIELD_LIST& list, const Entry& e, FI_ARRAY* array) {
  int position = 0;
  for (std::size_t p = 0; p < e.choices.size(); ++p) {
    if (std::string_view(e.choices[p].text) == e.text) {
      position = static_cast<int>(p);
      break;
    }
  }
  const auto code = static_cast<std::uint8_t>(e.choices[static_cast<std::size_t>(position)].code);
  T& item = list.Add(std::make_unique<T>(e.identifier, array, static_cast<int>(e.choices.size()),
                                         code, position, e.width));
  for (std::size_t p = 0; p < e.choices.size(); ++p) {
    item.SetChoice(static_cast<int>(p), e.choices[p].text, e.choices[p].code);
  }
  return item;
}

FI_BASE& AddItem(FIELD_LIST& list, const Entry& e, FI_ARRAY* array) {
  switch (e.kind) {
    case Kind::kNumber: return AddNumber(list, e, array);
    case Kind::kText: return AddText(list, e, array);
    case Kind::kList: return AddChoice<FI_ENUM>(list, e, array);
    case Kind::kButton: return AddChoice<FI_BUTT>(list, e, array);
    case Kind::kArray: break;
  }
  return list.Add(std::make_unique<FI_ARRAY>(e.identifier, e.members, e.maxRows, e.minRows,
                                             e.defaultRows));
}

}  // namespace

void BuildDictionary(FIELD_LIST& list) {
  FI_ARRAY* array = nullptr;  // the array whose members follow
  int column = 0;
  for (const Entry& e : dictionary::Entries()) {
    FI_BASE& item = AddItem(list, e, array);
    if (array != nullptr) {
      array->SetMember(column++, &item);
      if (column == array->MemberCount()) array = nullptr;
    } else if (FI_ARRAY* created = item.AsArray(); created && created->MemberCount() > 0) {
      array = created;
      column = 0;
    }
  }
}

const char* ScaledUnit(const FI_INTEGER& number) {
  if (number.ScaleFlags() & scale_flag::kMega) return "MHz";
  if (number.ScaleFlags() & scale_flag::kKilo) return "kHz";
  return "";
}

}  // namespace qpt
