// The largest value a code field of a given width holds (zone and area
// codes, prefix data values), as the radio's numbering computes it.
#pragma once

#include <cstdint>

namespace qpt {

// 2^bits - 1; 0 for no bits (and below), the largest 32-bit value from 31
// bits up.
std::int32_t LargestInBits(std::int32_t bits);

}  // namespace qpt
