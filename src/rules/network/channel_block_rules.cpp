#include "rules/network/channel_block_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "rules/common/bands.h"
#include "rules/common/field_access.h"

namespace qpt {

namespace {

// 64-bit so that a block loaded from a file with wild values cannot
// overflow; within the fields' bounds every range fits 32 bits.
FrequencyRange RangeOf(std::int32_t freq, std::int32_t spacing, const ChannelBlock& block) {
  const std::int64_t channels = std::int64_t{block.stop} - block.start;
  return {freq, freq + std::int64_t{spacing} * channels};
}

bool Within(std::int64_t v, const FrequencyRange& r) { return r.first <= v && v <= r.last; }

bool IsMultiple(std::int32_t v, std::int32_t of) { return v % of == 0; }

}  // namespace

FrequencyRange ReceiveRange(const ChannelBlock& block) {
  return RangeOf(block.rxFreq, block.rxSpacing, block);
}

FrequencyRange TransmitRange(const ChannelBlock& block) {
  return RangeOf(block.txFreq, block.txSpacing, block);
}

bool RangesOverlap(const FrequencyRange& a, const FrequencyRange& b) {
  if (a.first == 0 || a.last == 0 || b.first == 0 || b.last == 0) return false;
  return Within(a.first, b) || Within(a.last, b) || Within(b.first, a) || Within(b.last, a);
}

BlockOverlap FindOverlap(const ChannelBlock& block, const ChannelBlock& other) {
  if (RangesOverlap(ReceiveRange(block), ReceiveRange(other))) return BlockOverlap::kReceive;
  if (RangesOverlap(TransmitRange(block), TransmitRange(other))) return BlockOverlap::kTransmit;
  return BlockOverlap::kNone;
}

NumberLimits BlockStartLimits(int row, std::int32_t previousStop) {
  if (row == 0) return {1, kLastChannel};
  const std::int32_t start = NarrowToStored(std::int64_t{previousStop} + 1);
  return {start, start};
}

std::int32_t NextBlockStart(std::int32_t stop) { return std::min(stop, kLastChannel) + 1; }

std::int32_t SpacingStep(std::int32_t freq, std::int32_t spacing) {
  if (IsMultiple(freq, 6250) && IsMultiple(spacing, 6250)) return 6250;
  if (IsMultiple(freq, 5000) && IsMultiple(spacing, 5000)) return 5000;
  if (IsMultiple(freq, 6250)) return 6250;
  return 5000;
}

ChannelBlock StoredBlock(int row) {
  return {StoredValue("trunkChanBlk_chanStart", row), StoredValue("trunkChanBlk_chanStop", row),
          StoredValue("trunkChanBlk_rxFreq", row),    StoredValue("trunkChanBlk_rxSpacing", row),
          StoredValue("trunkChanBlk_txFreq", row),    StoredValue("trunkChanBlk_txSpacing", row)};
}

ChannelSpan StoredBlockChannels() {
  const int last = std::max(RowsInUse("trunkChanBlk") - 1, 0);
  return {StoredValue("trunkChanBlk_chanStart", 0), StoredValue("trunkChanBlk_chanStop", last)};
}

namespace {

namespace ev = field_event;

constexpr std::string_view kBlocks = "trunkChanBlk";
constexpr int kMaxBlocks = 30;

int BlockRow() { return CurrentRowOf(kBlocks); }

bool IsCommit(EVENT_CODE event) {
  return IsOneOf(event, {L_SELECT, S_FOCUS_LOST, ev::kChoiceCurrent});
}

// The current block against every other block in use; the first overlap is
// reported as a field message and rejects the edit.
EVENT_CODE OverlapCheck() {
  const int row = BlockRow();
  const ChannelBlock block = StoredBlock(row);
  for (int other = 0; other < RowsInUse(kBlocks); ++other) {
    if (other == row) continue;
    switch (FindOverlap(block, StoredBlock(other))) {
      case BlockOverlap::kNone:
        continue;
      case BlockOverlap::kReceive:
        FieldMessage("trunkChanBlk_chanStart", kReceiveOverlapMessage);
        return S_ERROR;
      case BlockOverlap::kTransmit:
        FieldMessage("trunkChanBlk_chanStart", kTransmitOverlapMessage);
        return S_ERROR;
    }
  }
  return 0;
}

EVENT_CODE OverlapRule(EVENT_CODE event) { return IsCommit(event) ? OverlapCheck() : 0; }

// A new block starts right after the one it is made from.
std::int32_t StartDefault() {
  if (RowsInUse(kBlocks) == 1) return 1;
  return NarrowToStored(std::int64_t{StoredValue("trunkChanBlk_chanStop", BlockRow())} + 1);
}

NumberLimits StartLimits() {
  const int row = BlockRow();
  return BlockStartLimits(row, row > 0 ? StoredValue("trunkChanBlk_chanStop", row - 1) : 0);
}

// Editing a stop pushes the next block's start along. The next row is
// written whenever it exists, also with all 30 blocks in use (only the last
// block has no next one). The overlap check sees the pushed start; when it
// refuses the stop, the next start goes back too, so a refused edit leaves
// nothing changed.
void SetNextStart(int next, std::int32_t start) {
  SetStoredValue("trunkChanBlk_chanStart", start, next);
  if (next < RowsInUse(kBlocks)) RefreshField("trunkChanBlk_chanStart", next);
}

EVENT_CODE StopRule(EVENT_CODE event) {
  const int row = BlockRow();
  const int next = row + 1;
  if (next >= kMaxBlocks) return OverlapRule(event);
  const std::int32_t before = StoredValue("trunkChanBlk_chanStart", next);
  SetNextStart(next, NextBlockStart(StoredValue("trunkChanBlk_chanStop", row)));
  const EVENT_CODE result = OverlapRule(event);
  if (result == S_ERROR) SetNextStart(next, before);
  return result;
}

std::optional<BandEdges> Band() { return BandOfRadioTypeCode(ChoiceCode("radioType")); }

// Without a known radio type there is no band: nothing but 0 fits.
std::int32_t BandLowest() { return Band() ? Band()->lowest : 0; }
std::int32_t BandHighest() { return Band() ? Band()->highest : 0; }

EVENT_CODE FrequencyRule(std::string_view id, std::string_view rasterMessage, EVENT_CODE event) {
  if (!IsCommit(event)) return 0;
  if (!OnChannelRaster(StoredValue(id, BlockRow()))) {
    FieldMessage(id, rasterMessage);
    return S_ERROR;
  }
  return OverlapCheck();
}

std::int32_t RxStep() {
  const int row = BlockRow();
  return SpacingStep(StoredValue("trunkChanBlk_rxFreq", row),
                     StoredValue("trunkChanBlk_rxSpacing", row));
}

std::int32_t TxStep() {
  const int row = BlockRow();
  return SpacingStep(StoredValue("trunkChanBlk_txFreq", row),
                     StoredValue("trunkChanBlk_txSpacing", row));
}

}  // namespace

std::span<const FormRule> ChannelBlockRules() {
  static constexpr std::array<FormRule, 6> kRules{{
      {.identifier = "trunkChanBlk_chanStart",
       .defaultValue = StartDefault,
       .lower = [] { return StartLimits().lower; },
       .upper = [] { return StartLimits().upper; },
       .rule = OverlapRule},
      {.identifier = "trunkChanBlk_chanStop",
       .lower = [] { return StoredValue("trunkChanBlk_chanStart", BlockRow()); },
       .upper = [] { return kLastChannel; },
       .rule = StopRule},
      {.identifier = "trunkChanBlk_rxFreq",
       .lower = BandLowest,
       .upper = BandHighest,
       .rule =
           [](EVENT_CODE event) {
             return FrequencyRule("trunkChanBlk_rxFreq", kRxRasterMessage, event);
           }},
      {.identifier = "trunkChanBlk_rxSpacing",
       .lower = [] { return kSpacingLimits.lower; },
       .upper = [] { return kSpacingLimits.upper; },
       .step = RxStep,
       .rule = OverlapRule},
      {.identifier = "trunkChanBlk_txFreq",
       .lower = BandLowest,
       .upper = BandHighest,
       .rule =
           [](EVENT_CODE event) {
             return FrequencyRule("trunkChanBlk_txFreq", kTxRasterMessage, event);
           }},
      {.identifier = "trunkChanBlk_txSpacing",
       .lower = [] { return kSpacingLimits.lower; },
       .upper = [] { return kSpacingLimits.upper; },
       .step = TxStep,
       .rule = OverlapRule},
  }};
  return kRules;
}

}  // namespace qpt
