#include "rules/unit/conventional_channel_rules.h"

#include <array>

#include "rules/common/bands.h"
#include "rules/common/field_access.h"
#include "rules/common/fleet_numbering.h"
#include "rules/common/row_numbering.h"

namespace qpt {

std::int32_t AccessNumberUpper(bool zvei) { return zvei ? 109 : 110; }

std::int32_t NewAccessNumber(std::span<const std::int32_t> numbers, int newRow, bool zvei) {
  if (numbers.size() == 1) return kFirstAccessNumber;
  return SmallestFreeNumber(numbers, newRow, kFirstAccessNumber, AccessNumberUpper(zvei), 0);
}

std::string_view FrequencyWarning(std::int32_t radioTypeCode, std::int32_t hz, bool transmit) {
  if (radioTypeCode != kRadioType175To235) return {};
  if (transmit) return hz > 225'000'000 ? kTxAbove225Message : std::string_view();
  return hz > 230'500'000 ? kRxAbove230Message : std::string_view();
}

namespace {

int ChannelRow() { return CurrentRowOf("convChan"); }

std::int32_t AccessUpper() { return AccessNumberUpper(ZveiDialling()); }

// Asked when a row is created after the current row.
std::int32_t AccessDefault() {
  return NewAccessNumber(StoredColumn("convChan_accessNum"), ChannelRow() + 1, ZveiDialling());
}

EVENT_CODE AccessRule(EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_FOCUS_LOST})) {
    return 0;
  }
  if (!HeldByAnotherRow(StoredColumn("convChan_accessNum"), ChannelRow())) return 0;
  FieldMessage("convChan_accessNum", kAccessNumberUsedMessage);
  return S_ERROR;
}

BandEdges Band() {
  return BandOfRadioTypeCode(ChoiceCode("radioType")).value_or(BandEdges{});
}
std::int32_t BandLower() { return Band().lowest; }
std::int32_t BandUpper() { return Band().highest; }

// The raster error rejects; the band warning alone does not. When both apply
// the field message queue keeps only the error.
EVENT_CODE FrequencyRule(std::string_view id, bool transmit, EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_FOCUS_LOST})) {
    return 0;
  }
  const std::int32_t hz = StoredValue(id, ChannelRow());
  EVENT_CODE result = 0;
  if (!OnChannelRaster(hz)) {
    FieldMessage(id, transmit ? kTxRasterMessage : kRxRasterMessage);
    result = S_ERROR;
  }
  const std::string_view warning = FrequencyWarning(ChoiceCode("radioType"), hz, transmit);
  if (!warning.empty()) FieldMessage(id, warning);
  return result;
}

EVENT_CODE RxRule(EVENT_CODE event) { return FrequencyRule("convChan_rxFreq", false, event); }
EVENT_CODE TxRule(EVENT_CODE event) { return FrequencyRule("convChan_txFreq", true, event); }

}  // namespace

std::span<const FormRule> ConventionalChannelRules() {
  static constexpr std::array<FormRule, 3> kRules{{
      {.identifier = "convChan_accessNum", .defaultValue = AccessDefault,
       .upper = AccessUpper, .rule = AccessRule},
      {.identifier = "convChan_rxFreq", .lower = BandLower, .upper = BandUpper, .rule = RxRule},
      {.identifier = "convChan_txFreq", .lower = BandLower, .upper = BandUpper, .rule = TxRule},
  }};
  return kRules;
}

}  // namespace qpt
