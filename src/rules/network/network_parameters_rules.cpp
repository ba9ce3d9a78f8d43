#include "rules/network/network_parameters_rules.h"

#include <array>

#include "rules/common/field_access.h"

namespace qpt {

std::span<const FormRule> NetworkParametersRules() {
  static constexpr std::array<FormRule, 4> kRules{{
      {.identifier = "nx1C", .upper = [] { return StoredValue("nc1C"); }},
      {.identifier = "nx1T", .upper = [] { return StoredValue("nc1T"); }},
      {.identifier = "nx2C", .upper = [] { return StoredValue("nc2C"); }},
      {.identifier = "nx2T", .upper = [] { return StoredValue("nc2T"); }},
  }};
  return kRules;
}

}  // namespace qpt
