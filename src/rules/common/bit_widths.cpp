#include "rules/common/bit_widths.h"

#include <cmath>
#include <limits>

namespace qpt {

std::int32_t LargestInBits(std::int32_t bits) {
  if (bits <= 0) return 0;
  if (bits >= 31) return std::numeric_limits<std::int32_t>::max();
  // Computed as a power in floating point, as the radio's numbering does.
  return static_cast<std::int32_t>(std::pow(2.0, bits)) - 1;
}

}  // namespace qpt
