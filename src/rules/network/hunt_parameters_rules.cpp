#include "rules/network/hunt_parameters_rules.h"

#include <array>
#include <string_view>

#include "rules/common/field_access.h"

namespace qpt {

NumberLimits RevalidationMinuteLimits(bool enabled) { return {0, enabled ? 30 : 0}; }

NumberLimits RevalidationSecondLimits(bool enabled, std::int32_t minutes) {
  if (!enabled) return {0, 0};
  return {minutes == 0 ? 10 : 0, minutes == 30 ? 0 : 59};
}

NumberLimits HuntChannelLimits(const ChannelSpan& span) { return {span.first, span.last}; }

NumberLimits NonApplicableFromLimits(int row, std::int32_t previousTo, const ChannelSpan& span) {
  const std::int32_t lower = row == 0 ? span.first : NarrowToStored(std::int64_t{previousTo} + 1);
  return {lower, span.last};
}

NumberLimits NonApplicableToLimits(std::int32_t from, const ChannelSpan& span) {
  return {from, span.last};
}

namespace {

bool RevalidationEnabled() { return ChoiceCode("revalHunt") != 0; }

NumberLimits Minutes() { return RevalidationMinuteLimits(RevalidationEnabled()); }
NumberLimits Seconds() {
  return RevalidationSecondLimits(RevalidationEnabled(), StoredValue("revalSmplIntvlMin"));
}

// Without revalidation hunt there is no sampling interval.
EVENT_CODE RevalidationRule(EVENT_CODE) {
  const bool enabled = RevalidationEnabled();
  for (std::string_view id : {"revalSmplIntvlMin", "revalSmplIntvlSec"}) {
    if (enabled) {
      UnlockField(id);
      continue;
    }
    SetStoredValue(id, 0);
    RefreshField(id);
    LockField(id);
  }
  return 0;
}

int NonApplicableRow() { return CurrentRowOf("nonApplChanNum"); }

NumberLimits NonApplicableFrom() {
  const int row = NonApplicableRow();
  const std::int32_t previousTo = row > 0 ? StoredValue("nonApplChanNum_to", row - 1) : 0;
  return NonApplicableFromLimits(row, previousTo, StoredBlockChannels());
}

NumberLimits NonApplicableTo() {
  return NonApplicableToLimits(StoredValue("nonApplChanNum_from", NonApplicableRow()),
                               StoredBlockChannels());
}

}  // namespace

std::span<const FormRule> HuntParametersRules() {
  static constexpr std::array<FormRule, 6> kRules{{
      {.identifier = "revalHunt", .rule = RevalidationRule},
      {.identifier = "revalSmplIntvlMin",
       .lower = [] { return Minutes().lower; },
       .upper = [] { return Minutes().upper; }},
      {.identifier = "revalSmplIntvlSec",
       .lower = [] { return Seconds().lower; },
       .upper = [] { return Seconds().upper; }},
      {.identifier = "normHuntChan_chan",
       .lower = [] { return HuntChannelLimits(StoredBlockChannels()).lower; },
       .upper = [] { return HuntChannelLimits(StoredBlockChannels()).upper; }},
      {.identifier = "nonApplChanNum_from",
       .lower = [] { return NonApplicableFrom().lower; },
       .upper = [] { return NonApplicableFrom().upper; }},
      {.identifier = "nonApplChanNum_to",
       .lower = [] { return NonApplicableTo().lower; },
       .upper = [] { return NonApplicableTo().upper; }},
  }};
  return kRules;
}

}  // namespace qpt
