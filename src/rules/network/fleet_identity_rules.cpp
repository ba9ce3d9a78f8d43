#include "rules/network/fleet_identity_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "rules/common/field_access.h"

namespace qpt {

namespace {

// Highest number a fleet starting at ident `base` can reach from `first`
// before the ident space ends, but no more than `cap`.
std::int32_t CutToIdentSpace(std::int32_t base, std::int32_t first, std::int32_t cap) {
  return std::min(NarrowToStored(std::int64_t{kLastIdent} - base + first), cap);
}

}  // namespace

NumberLimits HighestIndividualLimits(std::int32_t highest, std::int32_t fleet, bool zvei) {
  const HighestNumberRange range = HighestNumberRangeOf(false, highest, zvei);
  return {range.first, CutToIdentSpace(FleetBaseIdent(fleet), range.first, range.cap)};
}

NumberLimits HighestGroupLimits(std::int32_t highest, std::int32_t groupFleet, bool zvei) {
  if (groupFleet == 0) return {0, 0};
  const HighestNumberRange range = HighestNumberRangeOf(true, highest, zvei);
  return {range.first, CutToIdentSpace(FleetBaseIdent(groupFleet), range.first, range.cap)};
}

NumberLimits GroupFleetLimits(std::int32_t groupFleet) {
  if (groupFleet == 0) return {0, 0};
  return {2001, 6050};
}

NumberLimits PrimeAddressLimits(std::int32_t number, std::int32_t highestIndividual) {
  if (number == 0) return {0, 0};
  return {FirstIndividualNumber(highestIndividual), highestIndividual};
}

NumberLimits CallTimeLimits(std::int32_t seconds) {
  if (seconds <= 0) return {0, 0, 1};
  if (seconds <= 254) return {10, 254, 1};
  if (seconds <= 299) return {300, 780, 1};
  return {300, 780, 60};
}

namespace {

namespace ev = field_event;

// Limits of each field from the values now stored.
NumberLimits HighIndLimits() {
  return HighestIndividualLimits(StoredValue("highIndNumInFt"), StoredValue("ftIndNum"),
                                 ZveiDialling());
}
NumberLimits HighGpLimits() {
  return HighestGroupLimits(StoredValue("highGpNumInFt"), StoredValue("ftGpNum"), ZveiDialling());
}
NumberLimits GroupFleet() { return GroupFleetLimits(StoredValue("ftGpNum")); }
NumberLimits PrimeDesp() {
  return PrimeAddressLimits(StoredValue("primeDespNum"), StoredValue("highIndNumInFt"));
}
NumberLimits PrimeEmerg() {
  return PrimeAddressLimits(StoredValue("primeEmergAdrNumber"), StoredValue("highIndNumInFt"));
}
NumberLimits CallTime() { return CallTimeLimits(StoredValue("defCallTimeLimit")); }
NumberLimits EmergCallTime() { return CallTimeLimits(StoredValue("defEmergCallTimeLimit")); }

// An ident of 0 only goes with prefix 0 (no address given that way).
std::int32_t PrimeEmergIdentLower() { return StoredValue("primeEmergAdrPrefix") != 0 ? 1 : 0; }

bool IsCommit(EVENT_CODE event) {
  return IsOneOf(event, {L_SELECT, S_FOCUS_LOST, ev::kChoiceCurrent});
}

// A '*9' number of the own fleet replaces the prefix/ident form.
void SetEmergencyAddressLocks(bool byNumber) {
  for (std::string_view id : {"primeEmergAdrPrefix", "primeEmergAdrIdent"}) {
    SetFieldLocked(id, byNumber);
  }
}

// Lock states of the form, set when it opens (the prefix is its first editor).
EVENT_CODE FleetPrefixRule(EVENT_CODE event) {
  if (!IsOneOf(event, {S_CURRENT, ev::kChoiceCurrent})) return 0;
  SetEmergencyAddressLocks(StoredValue("primeEmergAdrNumber") != 0);
  SetFieldLocked("highGpNumInFt", StoredValue("ftGpNum") == 0);
  return 0;
}

constexpr int kOwnGroupRows = 4;

// Group fleet number 0: the fleet has no group numbers, so every group
// number of the unit goes as well.
EVENT_CODE GroupFleetRule(EVENT_CODE event) {
  if (!IsCommit(event)) return 0;
  if (StoredValue("ftGpNum") != 0) {
    UnlockField("highGpNumInFt");
    return 0;
  }
  SetStoredValue("highGpNumInFt", 0);
  LockField("highGpNumInFt");
  RefreshField("highGpNumInFt");
  SetStoredValue("numRngForGpCallsLowVal", 0);
  SetStoredValue("numRngForGpCallsHighVal", 0);
  for (int row = 0; row < kOwnGroupRows; ++row) SetStoredValue("ownGpAdr_number", 0, row);
  return 0;
}

EVENT_CODE EmergencyNumberRule(EVENT_CODE event) {
  if (!IsCommit(event)) return 0;
  if (StoredValue("primeEmergAdrNumber") <= 0) {
    SetEmergencyAddressLocks(false);
    return 0;
  }
  for (std::string_view id : {"primeEmergAdrPrefix", "primeEmergAdrIdent"}) {
    SetStoredValue(id, 0);
    LockField(id);
    RefreshField(id);
  }
  return 0;
}

}  // namespace

std::span<const FormRule> FleetIdentityRules() {
  static constexpr std::array<FormRule, 9> kRules{{
      {.identifier = "ftNumPref", .rule = FleetPrefixRule},
      {.identifier = "highIndNumInFt",
       .lower = [] { return HighIndLimits().lower; },
       .upper = [] { return HighIndLimits().upper; }},
      {.identifier = "ftGpNum",
       .lower = [] { return GroupFleet().lower; },
       .upper = [] { return GroupFleet().upper; },
       .rule = GroupFleetRule},
      {.identifier = "highGpNumInFt",
       .lower = [] { return HighGpLimits().lower; },
       .upper = [] { return HighGpLimits().upper; }},
      {.identifier = "primeDespNum",
       .lower = [] { return PrimeDesp().lower; },
       .upper = [] { return PrimeDesp().upper; }},
      {.identifier = "primeEmergAdrNumber",
       .lower = [] { return PrimeEmerg().lower; },
       .upper = [] { return PrimeEmerg().upper; },
       .rule = EmergencyNumberRule},
      {.identifier = "primeEmergAdrIdent", .lower = PrimeEmergIdentLower},
      {.identifier = "defCallTimeLimit",
       .lower = [] { return CallTime().lower; },
       .upper = [] { return CallTime().upper; },
       .step = [] { return CallTime().step; }},
      {.identifier = "defEmergCallTimeLimit",
       .lower = [] { return EmergCallTime().lower; },
       .upper = [] { return EmergCallTime().upper; },
       .step = [] { return EmergCallTime().step; }},
  }};
  return kRules;
}

}  // namespace qpt
