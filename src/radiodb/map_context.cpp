#include "radiodb/map_context.h"

#include "fields/field_list.h"
#include "rules/common/fleet_numbering.h"

namespace qpt {

namespace {

void CopyElement(FI_BASE& member, int from, int to) {
  if (FI_INTEGER* n = member.AsInteger()) {
    n->SetValue(n->GetValue(from), to);
  } else if (FI_STRING* s = member.AsString()) {
    const std::string text = s->GetValue(from);
    s->SetValue(text, to);
  } else if (FI_CHOICE* c = member.AsChoice()) {
    c->SetEnumPosition(c->GetEnumPosition(from), to);
  }
}

}  // namespace

bool MapContext::InsertRow(std::string_view arrayId, int position) {
  FI_ARRAY* a = fields_.FindAs<FI_ARRAY>(arrayId);
  if (!a || a->RowsInUse() >= a->MaxRows() || position < 0 || position > a->RowsInUse())
    return false;
  for (int column = 0; column < a->MemberCount(); ++column) {
    FI_BASE* member = a->Member(column);
    if (!member) continue;
    for (int r = a->RowsInUse(); r > position; --r) {
      member->SetInUse(member->GetInUse(r - 1), r);
      for (int e = 0; e < member->ElementsPerRow(); ++e)
        CopyElement(*member, (r - 1) * member->ElementsPerRow() + e,
                    r * member->ElementsPerRow() + e);
    }
    member->SetInUse(member->DefaultInUse(), position);
    for (int e = 0; e < member->ElementsPerRow(); ++e)
      ResetElement(*member, position * member->ElementsPerRow() + e);
  }
  a->SetRowsInUse(a->RowsInUse() + 1);
  return true;
}

std::int32_t MapContext::FleetBase() const { return FleetBaseIdent(StoredValue("ftIndNum")); }

std::int32_t MapContext::GroupBase() const {
  const std::int32_t group = StoredValue("ftGpNum");
  return group != 0 ? FleetBaseIdent(group) : 0;
}

std::int32_t MapContext::FirstIf() const {
  const RadioTypeBand* band = Band();
  return band ? band->firstIf : 0;
}

void MapContext::StartReading() {
  individualDigits = DigitClass(StoredValue("highIndNumInFt"));
  groupDigits = DigitClass(StoredValue("highGpNumInFt"));
  lastChannel = 0;
  presetRowsStarted = false;
}

}  // namespace qpt
