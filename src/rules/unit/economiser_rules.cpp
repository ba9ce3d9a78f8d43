#include "rules/unit/economiser_rules.h"

#include <array>
#include <string_view>

#include "rules/common/field_access.h"

namespace qpt {

NumberLimits TimeoutMinuteLimits(std::int32_t hours) {
  return {0, hours == kLongestHours ? 0 : 59};
}

NumberLimits TimeoutSecondLimits(std::int32_t hours, std::int32_t minutes) {
  return {hours != 0 || minutes != 0 ? 0 : kShortestSeconds, TimeoutMinuteLimits(hours).upper};
}

namespace {

// The fields of one timeout.
struct Timeout {
  std::string_view enabled, hours, minutes, seconds;
};

constexpr Timeout kIgnitionOn{"econTimeoutWithIgnOnEnabled", "econTimeoutWithIgnOnHrTime",
                              "econTimeoutWithIgnOnMinTime", "econTimeoutWithIgnOnSecTime"};
constexpr Timeout kIgnitionOff{"econTimeoutWithIgnOffEnabled", "econTimeoutWithIgnOffHrTime",
                               "econTimeoutWithIgnOffMinTime", "econTimeoutWithIgnOffSecTime"};

bool Disabled(const Timeout& t) { return ChoiceText(t.enabled) == "Disabled"; }

// An enabled timeout's time fields are editable with their values kept; a
// disabled one is set to its shortest time and locked.
void ApplyEnable(const Timeout& t) {
  const std::array<std::string_view, 3> times{t.hours, t.minutes, t.seconds};
  if (!Disabled(t)) {
    for (std::string_view id : times) UnlockField(id);
    return;
  }
  const std::array<std::int32_t, 3> shortest{0, 0, kShortestSeconds};
  for (std::size_t i = 0; i < times.size(); ++i) {
    SetStoredValue(times[i], shortest[i]);
    RefreshField(times[i]);
    LockField(times[i]);
  }
}

// The ignition-on choice is the form's first editor: when the form opens it
// also sets the lock state of the ignition-off time, values left alone.
EVENT_CODE IgnitionOnRule(EVENT_CODE event) {
  ApplyEnable(kIgnitionOn);
  if (IsOneOf(event, {S_CURRENT, field_event::kChoiceCurrent})) {
    const bool locked = Disabled(kIgnitionOff);
    for (std::string_view id : {kIgnitionOff.hours, kIgnitionOff.minutes, kIgnitionOff.seconds}) {
      SetFieldLocked(id, locked);
    }
  }
  return 0;
}

EVENT_CODE IgnitionOffRule(EVENT_CODE /*event*/) {
  ApplyEnable(kIgnitionOff);
  return 0;
}

template <const Timeout& T>
std::int32_t MinuteUpper() {
  return TimeoutMinuteLimits(StoredValue(T.hours)).upper;
}
template <const Timeout& T>
std::int32_t SecondLower() {
  return TimeoutSecondLimits(StoredValue(T.hours), StoredValue(T.minutes)).lower;
}
template <const Timeout& T>
std::int32_t SecondUpper() {
  return TimeoutSecondLimits(StoredValue(T.hours), StoredValue(T.minutes)).upper;
}

}  // namespace

std::span<const FormRule> EconomiserRules() {
  static constexpr std::array<FormRule, 6> kRules{{
      {.identifier = kIgnitionOn.enabled, .rule = IgnitionOnRule},
      {.identifier = kIgnitionOn.minutes, .upper = MinuteUpper<kIgnitionOn>},
      {.identifier = kIgnitionOn.seconds, .lower = SecondLower<kIgnitionOn>,
       .upper = SecondUpper<kIgnitionOn>},
      {.identifier = kIgnitionOff.enabled, .rule = IgnitionOffRule},
      {.identifier = kIgnitionOff.minutes, .upper = MinuteUpper<kIgnitionOff>},
      {.identifier = kIgnitionOff.seconds, .lower = SecondLower<kIgnitionOff>,
       .upper = SecondUpper<kIgnitionOff>},
  }};
  return kRules;
}

}  // namespace qpt
