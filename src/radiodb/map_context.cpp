#include "radiodb/map_context.h"

#include "fields/field_list.h"
#include "rules/common/fleet_numbering.h"

namespace qpt {

FI_BASE* MapContext::Find(std::string_view id) const { return fields_.FindByIdentifier(id); }

std::int32_t MapContext::Num(std::string_view id, int row) const {
  const FI_INTEGER* n = fields_.FindAs<FI_INTEGER>(id);
  return n ? n->GetStoredValue(row) : 0;
}

void MapContext::SetNum(std::string_view id, std::int32_t stored, int row) {
  if (FI_INTEGER* n = fields_.FindAs<FI_INTEGER>(id)) n->SetValue(n->FromStored(stored), row);
}

std::int32_t MapContext::Code(std::string_view id, int row) const {
  const FI_CHOICE* c = fields_.FindAs<FI_CHOICE>(id);
  return c ? c->GetEnumCode(row) : 0;
}

void MapContext::SetCode(std::string_view id, std::int32_t code, int row) {
  if (FI_CHOICE* c = fields_.FindAs<FI_CHOICE>(id))
    c->SetValueByCode(static_cast<std::int16_t>(code), row);
}

std::string MapContext::ChoiceText(std::string_view id, int row) const {
  const FI_CHOICE* c = fields_.FindAs<FI_CHOICE>(id);
  return c ? c->GetEnumString(row) : std::string();
}

std::string MapContext::Text(std::string_view id, int row) const {
  const FI_STRING* s = fields_.FindAs<FI_STRING>(id);
  return s ? s->GetValue(row) : std::string();
}

void MapContext::SetText(std::string_view id, std::string_view text, int row) {
  if (FI_STRING* s = fields_.FindAs<FI_STRING>(id)) s->SetValue(text, row);
}

int MapContext::Rows(std::string_view arrayId) const {
  const FI_ARRAY* a = fields_.FindAs<FI_ARRAY>(arrayId);
  return a ? a->RowsInUse() : 0;
}

int MapContext::MaxRows(std::string_view arrayId) const {
  const FI_ARRAY* a = fields_.FindAs<FI_ARRAY>(arrayId);
  return a ? a->MaxRows() : 0;
}

void MapContext::SetRows(std::string_view arrayId, int rows) {
  if (FI_ARRAY* a = fields_.FindAs<FI_ARRAY>(arrayId)) a->SetRowsInUse(rows);
}

int MapContext::RowHolding(std::string_view arrayId, std::string_view memberId,
                           std::int32_t number) const {
  for (int r = 0; r < Rows(arrayId); ++r)
    if (Num(memberId, r) == number) return r;
  return -1;
}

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

std::int32_t MapContext::FleetBase() const { return FleetBaseIdent(Num("ftIndNum")); }

std::int32_t MapContext::GroupBase() const {
  const std::int32_t group = Num("ftGpNum");
  return group != 0 ? FleetBaseIdent(group) : 0;
}

std::int32_t MapContext::FirstIf() const {
  const RadioTypeBand* band = Band();
  return band ? band->firstIf : 0;
}

void MapContext::StartReading() {
  individualDigits = DigitClass(Num("highIndNumInFt"));
  groupDigits = DigitClass(Num("highGpNumInFt"));
  lastChannel = 0;
  presetRowsStarted = false;
}

}  // namespace qpt
