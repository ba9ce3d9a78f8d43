#include "rules/unit/specification_rules.h"

#include <array>

#include "fields/field_screen.h"
#include "rules/common/field_access.h"
#include "state/state.h"

namespace qpt {

std::int32_t EsnDefault() {
  newDatabaseFormat = 1;
  Screen().LockEditItem(kCciSetupEditItem, false);
  return 0;
}

EVENT_CODE OptionBoardRule(EVENT_CODE /*event*/) {
  Screen().LockEditItem(kCciSetupEditItem, ChoiceText("optBrdType") == kCciBoard);
  return 0;
}

std::span<const FormRule> SpecificationRules() {
  static constexpr std::array<FormRule, 2> kRules{{
      {.identifier = "esn", .defaultValue = EsnDefault},
      {.identifier = "optBrdType", .rule = OptionBoardRule},
  }};
  return kRules;
}

}  // namespace qpt
