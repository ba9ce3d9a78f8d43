#include "forms/network/network_identity_rules.h"

namespace qpt {

NumberLimits NetworkIdentityCodeLimits(bool national) { return {0, national ? 3 : 127}; }

NumberLimits AreaZoneLengthLimits(bool national) { return {0, national ? 9 : 4}; }

NumberLimits SilLengthLimits(bool national, std::int32_t length) {
  if (length == 0) return {0, 0};
  return {3, national ? 9 : 4};
}

}  // namespace qpt
