// Codes the utility windows share, and what they tell the main window.
#pragma once

#include "forms/form_codes.h"
#include "toolkit/event.h"

namespace qpt {

// kUtilityOk and kUtilityExit, the buttons, are the forms' (forms/form_codes.h).
// What the printer port takes (a raw code; the event's text names the file)
// and what it, and the print of one window, answer when the file is queued.
inline constexpr EVENT_CODE kPrinterQueueFile = 10006;
// The file window's chosen file, its full name as the event's text.
inline constexpr EVENT_CODE kFileNameChosen = 10052;

}  // namespace qpt
