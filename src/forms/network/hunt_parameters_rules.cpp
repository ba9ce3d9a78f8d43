#include "forms/network/hunt_parameters_rules.h"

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

}  // namespace qpt
