#include "rules/unit/misc_controls_rules.h"

#include <array>

#include "rules/common/field_access.h"
#include "rules/common/character_sets.h"

namespace qpt {

namespace {

EventCode FunctionButtonRule(EventCode /*event*/) {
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

EventCode FunctionCallStringCheck() {
  if (IsCallString(TextValue("fcnButtonCallStr"))) return 0;
  FieldMessage("fcnButtonCallStr", kFcnCallStringMessage);
  return field_event::kReject;
}

EventCode PowerUpMessageRule(EventCode event) {
  if (!IsOneOf(event, {field_event::kConfirm, field_event::kChoiceCurrent,
                       field_event::kFocusLost})) {
    return 0;
  }
  const std::string message = UpperCase(TextValue("pwrUpMsg"));
  SetTextValue("pwrUpMsg", message);
  RefreshField("pwrUpMsg");
  if (OnlyCharacters(message, kPowerUpCharacters)) return 0;
  FieldMessage("pwrUpMsg", kPowerUpMessageInvalid);
  return field_event::kReject;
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
