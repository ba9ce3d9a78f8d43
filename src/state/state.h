// Program-wide state through which windows, fields and the main loop
// coordinate. One instance each, read and written from the loop only.
#pragma once

#include <cstdint>

namespace qpt {

// Free memory in bytes (see platform/memory.h). 64 bits wide: a Linux PC has
// far more than 32 bits can count.
extern std::uint64_t heapAtStart;   // free memory measured first thing
extern std::uint64_t smallestHeap;  // smallest free memory seen since
extern std::int16_t helpState;      // 0 none, 2 help open, 1 help closing (one pass)
extern std::int16_t devicesSuspended;  // 1 while keyboard and mouse are off
extern std::int16_t changeFlags;       // see kColoursChanged, kDataChanged
extern std::int16_t finalValidationActive;
extern std::uint8_t messagePending;    // a deferred field message is queued or shown
extern std::int16_t accessLevel;       // 0, 2, 4 or 6
extern std::int16_t newDatabaseFormat; // set by the product and version check

inline constexpr std::int16_t kColoursChanged = 1;
inline constexpr std::int16_t kDataChanged = 2;

// Puts every flag above back to its start value (tests and New).
void ResetState();

}  // namespace qpt
