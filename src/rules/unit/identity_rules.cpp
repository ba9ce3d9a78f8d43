#include "rules/unit/identity_rules.h"

#include <array>

#include "rules/common/fleet_numbering.h"
#include "rules/common/field_access.h"

namespace qpt {

NumberLimits OwnIndividualLimits(std::int32_t highest) {
  return {FirstIndividualNumber(highest), highest};
}

NumberLimits OwnGroupNumberLimits(std::int32_t number, std::int32_t highestGroup) {
  if (number == 0) return {0, 0};
  return {FirstGroupNumber(highestGroup), highestGroup};
}

NumberLimits IndividualRangeLowLimits(std::int32_t low, std::int32_t highest) {
  if (low == 0) return {0, 0};
  return {FirstIndividualNumber(highest), highest};
}

NumberLimits IndividualRangeHighLimits(std::int32_t low, std::int32_t highest) {
  return {low, low != 0 ? highest : 0};
}

NumberLimits GroupRangeLowLimits(std::int32_t low, std::int32_t groupFleet,
                               std::int32_t highestGroup) {
  if (groupFleet == 0 || low == 0) return {0, 0};
  return {FirstGroupNumber(highestGroup), highestGroup};
}

NumberLimits GroupRangeHighLimits(std::int32_t low, std::int32_t groupFleet,
                                std::int32_t highestGroup) {
  if (groupFleet == 0) return {0, 0};
  return {low, low != 0 ? highestGroup : 0};
}

namespace {

constexpr int kOwnGroupRows = 4;

std::int32_t HighestIndividual() { return StoredValue("highIndNumInFt"); }
std::int32_t HighestGroup() { return StoredValue("highGpNumInFt"); }
std::int32_t GroupFleet() { return StoredValue("ftGpNum"); }
int GroupRow() { return CurrentRowOf("ownGpAdr"); }

std::int32_t OwnIndLower() { return OwnIndividualLimits(HighestIndividual()).lower; }
std::int32_t OwnIndUpper() { return OwnIndividualLimits(HighestIndividual()).upper; }

// Sets the lock states of the group address fields when the form opens (this
// is its first editor): without fleet group numbers only prefix and ident
// can give an own group address, and there is no group call range.
EVENT_CODE OwnIndRule(EVENT_CODE event) {
  if (!IsOneOf(event, {S_CURRENT, field_event::kChoiceCurrent})) return 0;
  const bool groupNumbers = GroupFleet() != 0;
  for (int row = 0; row < kOwnGroupRows; ++row) {
    SetFieldLocked("ownGpAdr_number", !groupNumbers, row);
    const bool byNumber = groupNumbers && StoredValue("ownGpAdr_number", row) != 0;
    SetFieldLocked("ownGpAdr_prefix", byNumber, row);
    SetFieldLocked("ownGpAdr_ident", byNumber, row);
  }
  SetFieldLocked("numRngForGpCallsLowVal", !groupNumbers);
  SetFieldLocked("numRngForGpCallsHighVal", !groupNumbers);
  return 0;
}

NumberLimits GroupNumberLimits() {
  return OwnGroupNumberLimits(StoredValue("ownGpAdr_number", GroupRow()), HighestGroup());
}
std::int32_t GroupNumberLower() { return GroupNumberLimits().lower; }
std::int32_t GroupNumberUpper() { return GroupNumberLimits().upper; }

// A group number replaces the prefix/ident form of the same row.
EVENT_CODE GroupNumberRule(EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_FOCUS_LOST})) {
    return 0;
  }
  const int row = GroupRow();
  if (StoredValue("ownGpAdr_number", row) <= 0) {
    UnlockField("ownGpAdr_prefix", row);
    UnlockField("ownGpAdr_ident", row);
    return 0;
  }
  for (std::string_view id : {"ownGpAdr_prefix", "ownGpAdr_ident"}) {
    SetStoredValue(id, 0, row);
    LockField(id, row);
    RefreshField(id, row);
  }
  return 0;
}

// Ident 0 only goes with prefix 0 (no address given that way).
std::int32_t GroupIdentLower() {
  return StoredValue("ownGpAdr_prefix", GroupRow()) != 0 ? 1 : 0;
}

std::int32_t IndividualLow() { return StoredValue("numRngForIndCallsLowVal"); }
std::int32_t GroupLow() { return StoredValue("numRngForGpCallsLowVal"); }

NumberLimits IndLow() { return IndividualRangeLowLimits(IndividualLow(), HighestIndividual()); }
NumberLimits IndHigh() { return IndividualRangeHighLimits(IndividualLow(), HighestIndividual()); }
NumberLimits GpLow() { return GroupRangeLowLimits(GroupLow(), GroupFleet(), HighestGroup()); }
NumberLimits GpHigh() { return GroupRangeHighLimits(GroupLow(), GroupFleet(), HighestGroup()); }

std::int32_t IndLowLower() { return IndLow().lower; }
std::int32_t IndLowUpper() { return IndLow().upper; }
std::int32_t IndHighLower() { return IndHigh().lower; }
std::int32_t IndHighUpper() { return IndHigh().upper; }
std::int32_t GpLowLower() { return GpLow().lower; }
std::int32_t GpLowUpper() { return GpLow().upper; }
std::int32_t GpHighLower() { return GpHigh().lower; }
std::int32_t GpHighUpper() { return GpHigh().upper; }

}  // namespace

std::span<const FormRule> IdentityRules() {
  static constexpr std::array<FormRule, 7> kRules{{
      {.identifier = "ownIndNum", .lower = OwnIndLower, .upper = OwnIndUpper, .rule = OwnIndRule},
      {.identifier = "ownGpAdr_number", .lower = GroupNumberLower, .upper = GroupNumberUpper,
       .rule = GroupNumberRule},
      {.identifier = "ownGpAdr_ident", .lower = GroupIdentLower},
      {.identifier = "numRngForIndCallsLowVal", .lower = IndLowLower, .upper = IndLowUpper},
      {.identifier = "numRngForIndCallsHighVal", .lower = IndHighLower, .upper = IndHighUpper},
      {.identifier = "numRngForGpCallsLowVal", .lower = GpLowLower, .upper = GpLowUpper},
      {.identifier = "numRngForGpCallsHighVal", .lower = GpHighLower, .upper = GpHighUpper},
  }};
  return kRules;
}

}  // namespace qpt
