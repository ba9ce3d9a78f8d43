// Rules of the "Network - Hunt Parameters" form: the revalidation sampling
// interval (0 m 10 s .. 30 m 0 s while revalidation hunt is enabled, else
// nothing) and the hunt channels, which must lie within the channels the
// trunked channel blocks define.
#pragma once

#include <cstdint>
#include <span>

#include "rules/network/channel_block_rules.h"

namespace qpt {

NumberLimits RevalidationMinuteLimits(bool enabled);
NumberLimits RevalidationSecondLimits(bool enabled, std::int32_t minutes);

NumberLimits HuntChannelLimits(const ChannelSpan& span);

// `nonApplChanNum_from` of row `row`: from the first channel (row 0) or one
// past the previous range's end, up to the last channel.
NumberLimits NonApplicableFromLimits(int row, std::int32_t previousTo, const ChannelSpan& span);

// `nonApplChanNum_to`: from the range's own start up to the last channel.
NumberLimits NonApplicableToLimits(std::int32_t from, const ChannelSpan& span);

std::span<const FormRule> HuntParametersRules();

}  // namespace qpt
