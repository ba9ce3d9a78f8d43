// Codes the utility windows share, and what they tell the main window.
#pragma once

#include "toolkit/event.h"

namespace qpt {

inline constexpr EVENT_CODE kUtilityOk = 10029;    // " &OK "
inline constexpr EVENT_CODE kUtilityExit = 10030;  // " E&xit "
// The file window's chosen file, its full name as the event's text.
inline constexpr EVENT_CODE kFileNameChosen = 10052;

}  // namespace qpt
