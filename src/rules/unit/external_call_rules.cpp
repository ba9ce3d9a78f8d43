#include "rules/unit/external_call_rules.h"

#include <array>

#include "rules/common/field_access.h"
#include "rules/common/character_sets.h"

namespace qpt {

bool SosTimesFit(std::int32_t limit, std::int32_t tx, std::int32_t rx) {
  return std::int64_t{limit} >= std::int64_t{tx} + rx;
}

namespace {

constexpr std::array<std::string_view, 4> kSosDetails{"numOfRetries", "sosCallTimeLimit",
                                                      "sosTxTime", "sosRxTime"};

bool SosEnabled() { return ChoiceText("sosCalls") != "Disabled"; }

void SetSosDetailsLocked(bool locked) {
  for (std::string_view id : kSosDetails) SetFieldLocked(id, locked);
}

// Without an ECR string there is no SOS call at all. A refused string
// changes no lock state: the previous string comes back, and the locks
// already fit it.
EVENT_CODE EcrRule(EVENT_CODE /*event*/) {
  const std::string ecr = TextValue("ecrCallStr");
  if (!IsCallString(ecr)) {
    FieldMessage("ecrCallStr", kEcrCallStringMessage);
    return S_ERROR;
  }
  if (ecr.empty()) {
    LockField("sosCalls");
    SetSosDetailsLocked(true);
  } else if (SosEnabled()) {
    UnlockField("sosCalls");
    SetSosDetailsLocked(false);
  } else {
    SetSosDetailsLocked(true);
  }
  return 0;
}

EVENT_CODE SosCallsRule(EVENT_CODE /*event*/) {
  SetSosDetailsLocked(!SosEnabled());
  return 0;
}

EVENT_CODE TimesRule(std::string_view id, std::string_view message, EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_CURRENT})) {
    return 0;
  }
  if (SosTimesFit(StoredValue("sosCallTimeLimit"), StoredValue("sosTxTime"),
                  StoredValue("sosRxTime"))) {
    return 0;
  }
  FieldMessage(id, message);
  return S_ERROR;
}

EVENT_CODE CallTimeLimitRule(EVENT_CODE event) {
  return TimesRule("sosCallTimeLimit", kCallTimeLimitMessage, event);
}
EVENT_CODE TxTimeRule(EVENT_CODE event) { return TimesRule("sosTxTime", kTxRxTimeMessage, event); }
EVENT_CODE RxTimeRule(EVENT_CODE event) { return TimesRule("sosRxTime", kTxRxTimeMessage, event); }

}  // namespace

std::span<const FormRule> ExternalCallRules() {
  static constexpr std::array<FormRule, 5> kRules{{
      {.identifier = "ecrCallStr", .rule = EcrRule},
      {.identifier = "sosCalls", .rule = SosCallsRule},
      {.identifier = "sosCallTimeLimit", .rule = CallTimeLimitRule},
      {.identifier = "sosTxTime", .rule = TxTimeRule},
      {.identifier = "sosRxTime", .rule = RxTimeRule},
  }};
  return kRules;
}

}  // namespace qpt
