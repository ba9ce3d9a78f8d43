#include "rules/unit/cci_setup_rules.h"

#include <array>

#include "rules/common/field_access.h"
#include "rules/common/character_sets.h"

namespace qpt {

namespace {

// Upper-cased in place; an empty text is accepted.
EVENT_CODE HexCharacterRule(std::string_view id) {
  const std::string text = UpperCase(TextValue(id));
  SetTextValue(id, text);
  if (!OnlyCharacters(text, "ABCDEF0123456789")) {
    FieldMessage(id, kNotHexMessage);
    return S_ERROR;
  }
  RefreshField(id);
  return 0;
}

EVENT_CODE XonRule(EVENT_CODE /*event*/) { return HexCharacterRule("xOn"); }
EVENT_CODE XoffRule(EVENT_CODE /*event*/) { return HexCharacterRule("xOff"); }

}  // namespace

std::span<const FormRule> CciSetupRules() {
  static constexpr std::array<FormRule, 2> kRules{{
      {.identifier = "xOn", .rule = XonRule},
      {.identifier = "xOff", .rule = XoffRule},
  }};
  return kRules;
}

}  // namespace qpt
