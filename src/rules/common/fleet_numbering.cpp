#include "rules/common/fleet_numbering.h"

#include "rules/common/field_access.h"
#include "rules/form_rules.h"

namespace qpt {

std::int32_t FleetBaseIdent(std::int32_t fleet) {
  return NarrowToStored((std::int64_t{fleet} - kFleetNumberBase) * 2);
}

std::int32_t FleetOfBaseIdent(std::int32_t base) { return base / 2 + kFleetNumberBase; }

int DigitClass(std::int32_t highest) { return highest < 100 ? 2 : 3; }

std::int32_t IndividualOffset(int digitClass) { return digitClass == 2 ? 20 : 200; }

std::int32_t GroupOffset(int digitClass) { return digitClass == 2 ? 90 : 900; }

std::int32_t FirstIndividualNumber(std::int32_t highest) {
  return IndividualOffset(DigitClass(highest));
}

std::int32_t FirstGroupNumber(std::int32_t highest) { return GroupOffset(DigitClass(highest)); }

std::int32_t IndividualIdent(std::int32_t number, std::int32_t fleet, std::int32_t highest) {
  return NarrowToStored(std::int64_t{number} + FleetBaseIdent(fleet) - FirstIndividualNumber(highest));
}

std::int32_t IndividualNumber(std::int32_t ident, std::int32_t fleet, std::int32_t highest) {
  return NarrowToStored(std::int64_t{ident} - FleetBaseIdent(fleet) + FirstIndividualNumber(highest));
}

HighestNumberCode CodeHighestNumber(bool group, std::int32_t highest, std::int32_t base,
                                    int preferred, bool zeroIsNone) {
  const auto code = [&](int digitClass) {
    const std::int32_t first = group ? GroupOffset(digitClass) : IndividualOffset(digitClass);
    return HighestNumberCode{digitClass, NarrowToStored(std::int64_t{highest} - first + base)};
  };
  const auto fits = [&](const HighestNumberCode& c) {
    return c.word >= (zeroIsNone ? 1 : 0) && c.word <= 0xFFFF;
  };
  const HighestNumberCode first = code(preferred);
  if (fits(first)) return first;
  const HighestNumberCode other = code(preferred == 2 ? 3 : 2);
  if (fits(other)) return other;
  return HighestNumberCode{first.digitClass, first.word, false};
}

HighestNumberRange HighestNumberRangeOf(bool group, std::int32_t highest, bool zvei) {
  const bool twoDigits = DigitClass(highest) == 2;
  if (group) return {FirstGroupNumber(highest), twoDigits ? 99 : (zvei ? 999 : 998)};
  return {FirstIndividualNumber(highest), twoDigits ? (zvei ? 79 : 89) : (zvei ? 799 : 899)};
}

bool ZveiDialling() { return ChoiceCode("diallingScheme") == kDiallingZvei; }

}  // namespace qpt
