#include "fields/array_rows.h"

#include <algorithm>
#include <string>

#include "fields/field_list.h"

namespace qpt {

namespace {

// Calls f on every member of the array, column by column.
template <class F>
void ForEachMember(const FI_ARRAY& array, F f) {
  for (int column = 0; column < array.MemberCount(); ++column) {
    if (FI_BASE* member = array.Member(column)) f(*member);
  }
}

}  // namespace

void CopyElement(FI_BASE& item, int from, int to) {
  if (from == to) return;
  if (FI_INTEGER* number = item.AsInteger()) {
    number->SetValue(number->GetValue(from), to);
  } else if (FI_STRING* text = item.AsString()) {
    const std::string value = text->GetValue(from);  // a copy: `to` may share its storage
    text->SetValue(value, to);
  } else if (FI_CHOICE* choice = item.AsChoice()) {
    choice->SetEnumPosition(choice->GetEnumPosition(from), to);
  }
}

void MoveRow(FI_BASE& member, int from, int to) {
  const int perRow = member.ElementsPerRow();
  member.SetInUse(member.GetInUse(from), to);
  for (int e = 0; e < perRow; ++e) CopyElement(member, from * perRow + e, to * perRow + e);
}

void ResetRow(FI_BASE& member, int row) {
  const int perRow = member.ElementsPerRow();
  member.SetInUse(member.DefaultInUse(), row);
  for (int e = 0; e < perRow; ++e) ResetElement(member, row * perRow + e);
}

void ResetShownRow(FI_ARRAY& array, int row) {
  ForEachMember(array, [row](FI_BASE& member) {
    ResetRow(member, row);
    member.SetInUse(std::max(1, member.DefaultInUse()), row);
  });
}

bool OpenRow(FI_ARRAY& array, int position) {
  const int rows = array.RowsInUse();
  if (rows >= array.MaxRows() || position < 0 || position > rows) return false;
  ForEachMember(array, [&](FI_BASE& member) {
    for (int row = rows - 1; row >= position; --row) MoveRow(member, row, row + 1);
  });
  array.SetRowsInUse(rows + 1);
  ForEachMember(array, [position](FI_BASE& member) { ResetRow(member, position); });
  return true;
}

void CloseRow(FI_ARRAY& array, int position) {
  const int rows = array.RowsInUse();
  ForEachMember(array, [&](FI_BASE& member) {
    for (int row = position + 1; row < rows; ++row) MoveRow(member, row, row - 1);
  });
  array.SetRowsInUse(rows - 1);
}

int InsertRowAfter(FI_ARRAY& array, int current) {
  if (array.RowsInUse() >= array.MaxRows()) return -1;
  if (array.RowsInUse() == 0) {
    array.SetRowsInUse(1);
    ResetShownRow(array, 0);
    return 0;
  }
  return OpenRow(array, current + 1) ? current + 1 : -1;
}

bool DeleteRowAt(FI_ARRAY& array, int row) {
  if (row < 0 || row >= array.RowsInUse()) return false;
  CloseRow(array, row);
  if (array.RowsInUse() == 0) ResetShownRow(array, 0);
  return true;
}

}  // namespace qpt
