#include "state/state.h"

namespace qpt {

ProgramState programState;

void MarkDataChanged() { changeFlags = static_cast<std::int16_t>(changeFlags | kDataChanged); }

void ClearDataChanged() { changeFlags = static_cast<std::int16_t>(changeFlags & ~kDataChanged); }

bool DataChanged() { return (changeFlags & kDataChanged) != 0; }

void ResetState() { programState = ProgramState{}; }

}  // namespace qpt
