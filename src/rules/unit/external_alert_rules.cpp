#include "rules/unit/external_alert_rules.h"

#include <array>
#include <string_view>

#include "rules/common/field_access.h"

namespace qpt {

namespace {

constexpr std::int32_t kEnabledCode = 1;  // "Enabled" of every choice on this form

constexpr std::array<std::string_view, 4> kAlertSettings{"delayTime", "activeTime", "cadence",
                                                         "alertOnAllCalls"};
constexpr std::array<std::string_view, 7> kIndividualAlerts{
    "alertOnEmergCalls",   "alertOnSpeechCalls", "alertOnDataCalls", "alertOnIncludeCalls",
    "alertOnStatusCalls",  "alertOnGroupCalls",  "alertOnIndCalls"};

bool AlertOnAllCalls() { return ChoiceCode("alertOnAllCalls") != 0; }

// Without an external alert none of its settings means anything. Enabling
// it leaves the individual kinds locked while "Alert On All Calls" stands
// for them, so that what the user sets there is not overwritten later.
EVENT_CODE ExternalAlertRule(EVENT_CODE event) {
  if (!IsOneOf(event, {S_CURRENT, field_event::kChoiceCurrent,
                       L_SELECT, S_FOCUS_LOST})) {
    return 0;
  }
  const bool enabled = ChoiceCode("extAlert") == kEnabledCode;
  for (std::string_view id : kAlertSettings) SetFieldLocked(id, !enabled);
  const bool individualLocked = !enabled || AlertOnAllCalls();
  for (std::string_view id : kIndividualAlerts) SetFieldLocked(id, individualLocked);
  return 0;
}

EVENT_CODE AlertOnAllCallsRule(EVENT_CODE /*event*/) {
  if (!AlertOnAllCalls()) {
    for (std::string_view id : kIndividualAlerts) UnlockField(id);
    return 0;
  }
  for (std::string_view id : kIndividualAlerts) {
    LockField(id);
    SetChoiceByCode(id, kEnabledCode);
    RefreshField(id);
  }
  return 0;
}

}  // namespace

std::span<const FormRule> ExternalAlertRules() {
  static constexpr std::array<FormRule, 2> kRules{{
      {.identifier = "extAlert", .rule = ExternalAlertRule},
      {.identifier = "alertOnAllCalls", .rule = AlertOnAllCallsRule},
  }};
  return kRules;
}

}  // namespace qpt
