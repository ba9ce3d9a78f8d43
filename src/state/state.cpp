#include "state/state.h"

namespace qpt {

std::uint64_t heapAtStart = 0;
std::uint64_t smallestHeap = 0;
std::int16_t helpState = 0;
std::int16_t devicesSuspended = 0;
std::int16_t changeFlags = 0;
std::int16_t finalValidationActive = 0;
std::uint8_t messagePending = 0;
std::int16_t accessLevel = 0;
std::int16_t newDatabaseFormat = 0;

void ResetState() {
  heapAtStart = smallestHeap = 0;
  helpState = devicesSuspended = changeFlags = finalValidationActive = 0;
  messagePending = 0;
  accessLevel = 0;
  newDatabaseFormat = 0;
}

}  // namespace qpt
