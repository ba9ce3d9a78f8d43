// Program-wide state through which windows, fields and the main loop
// coordinate. One instance each, read and written from the loop only.
#pragma once

#include <cstdint>

namespace qpt {

// Every flag with its start value: ResetState puts a fresh one in place, so
// a flag added here starts and resets alike.
struct ProgramState {
  // Free memory in bytes (see platform/memory.h). 64 bits wide: a Linux PC
  // has far more than 32 bits can count.
  std::uint64_t heapAtStart = 0;   // free memory measured first thing
  std::uint64_t smallestHeap = 0;  // smallest free memory seen since
  std::int16_t helpState = 0;      // 0 none, 2 help open, 1 help closing (one pass)
  std::int16_t devicesSuspended = 0;  // 1 while keyboard and mouse are off
  std::int16_t changeFlags = 0;       // see kColoursChanged, kDataChanged
  std::int16_t finalValidationActive = 0;
  std::uint8_t messagePending = 0;    // a deferred field message is queued or shown
  std::int16_t accessLevel = 0;       // 0, 2, 4 or 6
  std::int16_t newDatabaseFormat = 0; // set by the product and version check
};

extern ProgramState programState;

// The flags by their own names.
inline std::uint64_t& heapAtStart = programState.heapAtStart;
inline std::uint64_t& smallestHeap = programState.smallestHeap;
inline std::int16_t& helpState = programState.helpState;
inline std::int16_t& devicesSuspended = programState.devicesSuspended;
inline std::int16_t& changeFlags = programState.changeFlags;
inline std::int16_t& finalValidationActive = programState.finalValidationActive;
inline std::uint8_t& messagePending = programState.messagePending;
inline std::int16_t& accessLevel = programState.accessLevel;
inline std::int16_t& newDatabaseFormat = programState.newDatabaseFormat;

inline constexpr std::int16_t kColoursChanged = 1;
inline constexpr std::int16_t kDataChanged = 2;

// The data-changed bit: set by every change to the configuration's data,
// cleared when the data is new, saved or loaded.
void MarkDataChanged();
void ClearDataChanged();
bool DataChanged();

// Puts every flag above back to its start value (tests and New).
void ResetState();

}  // namespace qpt
