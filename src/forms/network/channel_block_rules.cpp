#include "forms/network/channel_block_rules.h"

#include <algorithm>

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

std::int32_t NextBlockStart(std::int32_t stop) {
  return std::min(stop, kLastChannel) + 1;
}

std::int32_t SpacingStep(std::int32_t freq, std::int32_t spacing) {
  if (IsMultiple(freq, 6250) && IsMultiple(spacing, 6250)) return 6250;
  if (IsMultiple(freq, 5000) && IsMultiple(spacing, 5000)) return 5000;
  if (IsMultiple(freq, 6250)) return 6250;
  return 5000;
}

}  // namespace qpt
