#include "rules/common/bands.h"

namespace qpt {

std::optional<BandEdges> BandOfRadioTypeCode(std::int32_t code) {
  const RadioTypeBand* row = FindRadioTypeBand(code);
  if (row == nullptr) return std::nullopt;
  return row->edges;
}

bool OnChannelRaster(std::int32_t hz) { return hz % 5000 == 0 || hz % 6250 == 0; }

}  // namespace qpt
