#include "radiodb/map_context.h"

#include "fields/array_rows.h"
#include "fields/field_list.h"
#include "fields/text_format.h"
#include "rules/common/fleet_numbering.h"

namespace qpt {

bool MapContext::InsertRow(std::string_view arrayId, int position) {
  FI_ARRAY* array = fields_.FindAs<FI_ARRAY>(arrayId);
  return array != nullptr && OpenRow(*array, position);
}

void MapContext::CannotHoldNumber(std::string_view where, std::int32_t value,
                                  std::string_view what, NumberLimits limits) {
  CannotHold(FormatText("%.*s = %d (%.*s) cannot be stored; it must lie in %d..%d",
                        static_cast<int>(where.size()), where.data(), value,
                        static_cast<int>(what.size()), what.data(), limits.lower,
                        limits.upper));
}

bool MapContext::ZveiDialling() const { return ChoiceCode("diallingScheme") == kDiallingZvei; }

std::int32_t MapContext::FleetBase() const { return FleetBaseIdent(StoredValue("ftIndNum")); }

std::int32_t MapContext::IndividualIdent(std::int32_t n) const {
  return qpt::IndividualIdent(n, StoredValue("ftIndNum"), StoredValue("highIndNumInFt"));
}

std::int32_t MapContext::IndividualNumber(std::int32_t ident) const {
  return qpt::IndividualNumber(ident, StoredValue("ftIndNum"), StoredValue("highIndNumInFt"));
}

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
