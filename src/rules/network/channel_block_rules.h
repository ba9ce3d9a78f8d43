// Rules of the "Network - Trunked Channel Blocks" form: up to 30 blocks of
// consecutive channel numbers (1..1023), each with the receive and transmit
// frequency of its first channel and the spacing between channels. Blocks
// follow each other without gaps, sit on a 5 kHz or 6.25 kHz raster inside
// the band of the radio type, and never overlap in frequency.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/form_rules.h"

namespace qpt {

inline constexpr std::int32_t kLastChannel = 1023;

// One block as the rules see it; frequencies and spacings in Hz.
struct ChannelBlock {
  std::int32_t start = 0;
  std::int32_t stop = 0;
  std::int32_t rxFreq = 0;
  std::int32_t rxSpacing = 0;
  std::int32_t txFreq = 0;
  std::int32_t txSpacing = 0;
};

// Frequencies covered by a block on one side: first .. last channel.
struct FrequencyRange {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

FrequencyRange ReceiveRange(const ChannelBlock& block);
FrequencyRange TransmitRange(const ChannelBlock& block);

// Overlap of two ranges, ends included. A range with an end at 0 (a block
// whose frequency is not set yet) never overlaps.
bool RangesOverlap(const FrequencyRange& a, const FrequencyRange& b);

enum class BlockOverlap { kNone, kReceive, kTransmit };

// Whether `block` overlaps `other`, receive side first.
BlockOverlap FindOverlap(const ChannelBlock& block, const ChannelBlock& other);

inline constexpr std::string_view kReceiveOverlapMessage =
    "No frequency range defined by a receive block may overlap the frequency "
    "range of any other receive block.";
inline constexpr std::string_view kTransmitOverlapMessage =
    "No frequency range defined by a transmit block may overlap the frequency "
    "range of any other transmit block.";

// Bounds of `trunkChanBlk_chanStart` in row `row`: 1..1023 for the first
// block, else exactly one past the previous block's stop.
NumberLimits BlockStartLimits(int row, std::int32_t previousStop);

// Start of the block after one ending at `stop` (at most 1024).
std::int32_t NextBlockStart(std::int32_t stop);

// Step of a spacing for a block whose frequency is `freq`: 6250 when both
// sit on the 6.25 kHz raster, else 5000 when both sit on the 5 kHz raster,
// else the raster of the frequency (6250 first).
std::int32_t SpacingStep(std::int32_t freq, std::int32_t spacing);

inline constexpr NumberLimits kSpacingLimits{1, 100000};

// Channels of the blocks: start of the first block .. stop of the last.
struct ChannelSpan {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// The blocks as stored now: block `row` of `trunkChanBlk`, and the channels
// of all blocks in use.
ChannelBlock StoredBlock(int row);
ChannelSpan StoredBlockChannels();

std::span<const FormRule> ChannelBlockRules();

}  // namespace qpt
