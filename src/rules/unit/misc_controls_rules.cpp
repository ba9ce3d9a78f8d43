#include "rules/unit/misc_controls_rules.h"

#include <array>

#include "rules/common/field_access.h"
#include "rules/common/character_sets.h"

namespace qpt {

namespace {

EVENT_CODE FunctionButtonRule(EVENT_CODE /*event*/) {
  const std::string function = ChoiceText("fcnButtonFcn");
  if (function == "Preset Call") {
    UnlockField("fcnButtonCallStr");
    LockField("fcnButtonOpn");
  } else if (function == "Auxiliary Output") {
    UnlockField("fcnButtonOpn");
    LockField("fcnButtonCallStr");
  } else {
    SetTextValue("fcnButtonCallStr", "");
    RefreshField("fcnButtonCallStr");
    LockField("fcnButtonCallStr");
    LockField("fcnButtonOpn");
  }
  return 0;
}

EVENT_CODE FunctionCallStringCheck() {
  if (IsCallString(TextValue("fcnButtonCallStr"))) return 0;
  FieldMessage("fcnButtonCallStr", kFcnCallStringMessage);
  return S_ERROR;
}

EVENT_CODE PowerUpMessageRule(EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_FOCUS_LOST})) {
    return 0;
  }
  const std::string message = UpperCase(TextValue("pwrUpMsg"));
  SetTextValue("pwrUpMsg", message);
  RefreshField("pwrUpMsg");
  if (OnlyCharacters(message, kPowerUpCharacters)) return 0;
  FieldMessage("pwrUpMsg", kPowerUpMessageInvalid);
  return S_ERROR;
}

}  // namespace

std::span<const FormRule> MiscControlsRules() {
  static constexpr std::array<FormRule, 3> kRules{{
      {.identifier = "fcnButtonFcn", .rule = FunctionButtonRule},
      {.identifier = "fcnButtonCallStr", .check = FunctionCallStringCheck},
      {.identifier = "pwrUpMsg", .rule = PowerUpMessageRule},
  }};
  return kRules;
}

}  // namespace qpt
