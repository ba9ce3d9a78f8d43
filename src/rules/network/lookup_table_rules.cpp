#include "rules/network/lookup_table_rules.h"

#include <algorithm>
#include <array>

#include "rules/common/field_access.h"

namespace qpt {

namespace {

std::int16_t Wrap16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

NumberLimits LookupHighestLimits(const LookupRow& row, bool zvei) {
  const HighestNumberRange range = HighestNumberRangeOf(row.group, row.highest, zvei);
  const std::int16_t fleet = Wrap16(row.fleet & 0xFFFF);
  const std::int16_t base = Wrap16(FleetBaseIdent(fleet));
  const std::int16_t reach = Wrap16(kLastIdent - base + range.first);
  return {range.first, std::min<std::int32_t>(reach, range.cap)};
}

std::string LookupAccessString(int rowIndex, const LookupRow& row, bool zvei) {
  const NumberLimits limits = LookupHighestLimits(row, zvei);
  if (row.highest < limits.lower || row.highest > limits.upper) return {};
  std::string access;
  access += row.group ? '9' : '2';
  access += rowIndex == 0 ? '0' : '1';
  access += row.highest >= 100 ? 'N' : '0';
  access += "NN";
  return access;
}

namespace {

namespace ev = field_event;

constexpr int kTableRows = 2;

int CurrentLookupRow() { return CurrentRowOf("lookupTable"); }

LookupRow RowAt(int row) {
  return {StoredValue("lookupTable_highestNumInFt", row), StoredValue("lookupTable_ftNum", row),
          ChoiceText("lookupTable_ftType", row) == "Group"};
}

NumberLimits HighestLimits() {
  return LookupHighestLimits(RowAt(CurrentLookupRow()), ZveiDialling());
}

// Stores the row's access string when it changed, and shows it.
void UpdateAccessString(int row) {
  const std::string access = LookupAccessString(row, RowAt(row), ZveiDialling());
  if (access == TextValue("lookupTable_accessStr", row)) return;
  SetTextValue("lookupTable_accessStr", access, row);
  RefreshField("lookupTable_accessStr", row);
}

EVENT_CODE UpdateCurrentRow(EVENT_CODE) {
  UpdateAccessString(CurrentLookupRow());
  return 0;
}

// The prefix is a row's first editor: when it becomes current the access
// strings are locked (they are never typed) and brought up to date.
EVENT_CODE NumberPrefixRule(EVENT_CODE event) {
  if (IsOneOf(event, {S_CURRENT, ev::kChoiceCurrent})) {
    for (int row = 0; row < kTableRows; ++row) LockField("lookupTable_accessStr", row);
    for (int row = 0; row < RowsInUse("lookupTable"); ++row) UpdateAccessString(row);
  }
  if (IsOneOf(event, {L_SELECT, S_FOCUS_LOST, ev::kChoiceCurrent})) {
    UpdateAccessString(CurrentLookupRow());
  }
  return 0;
}

}  // namespace

std::span<const FormRule> LookupTableRules() {
  static constexpr std::array<FormRule, 4> kRules{{
      {.identifier = "lookupTable_numPref", .rule = NumberPrefixRule},
      {.identifier = "lookupTable_ftNum", .rule = UpdateCurrentRow},
      {.identifier = "lookupTable_ftType", .rule = UpdateCurrentRow},
      {.identifier = "lookupTable_highestNumInFt",
       .lower = [] { return HighestLimits().lower; },
       .upper = [] { return HighestLimits().upper; },
       .rule = UpdateCurrentRow},
  }};
  return kRules;
}

}  // namespace qpt
