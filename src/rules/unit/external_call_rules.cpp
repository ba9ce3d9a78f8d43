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
EventCode EcrRule(EventCode /*event*/) {
  const std::string ecr = TextValue("ecrCallStr");
  if (!IsCallString(ecr)) {
    FieldMessage("ecrCallStr", kEcrCallStringMessage);
    return field_event::kReject;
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

EventCode SosCallsRule(EventCode /*event*/) {
  SetSosDetailsLocked(!SosEnabled());
  return 0;
}

EventCode TimesRule(std::string_view id, std::string_view message, EventCode event) {
  if (!IsOneOf(event, {field_event::kConfirm, field_event::kChoiceCurrent,
                       field_event::kBecameCurrent})) {
    return 0;
  }
  if (SosTimesFit(StoredValue("sosCallTimeLimit"), StoredValue("sosTxTime"),
                  StoredValue("sosRxTime"))) {
    return 0;
  }
  FieldMessage(id, message);
  return field_event::kReject;
}

EventCode CallTimeLimitRule(EventCode event) {
  return TimesRule("sosCallTimeLimit", kCallTimeLimitMessage, event);
}
EventCode TxTimeRule(EventCode event) { return TimesRule("sosTxTime", kTxRxTimeMessage, event); }
EventCode RxTimeRule(EventCode event) { return TimesRule("sosRxTime", kTxRxTimeMessage, event); }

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
