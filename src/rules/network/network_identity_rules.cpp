#include "rules/network/network_identity_rules.h"

#include <array>

#include "rules/common/field_access.h"

namespace qpt {

NumberLimits NetworkIdentityCodeLimits(bool national) { return {0, national ? 3 : 127}; }

NumberLimits AreaZoneLengthLimits(bool national) { return {0, national ? 9 : 4}; }

NumberLimits SilLengthLimits(bool national, std::int32_t length) {
  if (length == 0) return {0, 0};
  return {3, national ? 9 : 4};
}

namespace {

// Any code other than National's counts as Regional.
bool National() { return ChoiceCode("ntType") == kNationalNetworkCode; }

NumberLimits Sil() { return SilLengthLimits(National(), StoredValue("silFldLen")); }

}  // namespace

std::span<const FormRule> NetworkIdentityRules() {
  static constexpr std::array<FormRule, 4> kRules{{
      {.identifier = "ntIdentCode",
       .upper = [] { return NetworkIdentityCodeLimits(National()).upper; }},
      {.identifier = "areaFldLen", .upper = [] { return AreaZoneLengthLimits(National()).upper; }},
      {.identifier = "zoneFldLen", .upper = [] { return AreaZoneLengthLimits(National()).upper; }},
      {.identifier = "silFldLen",
       .lower = [] { return Sil().lower; },
       .upper = [] { return Sil().upper; }},
  }};
  return kRules;
}

}  // namespace qpt
