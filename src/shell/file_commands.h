// The File menu's commands: New, Load and Save As through the file window,
// and Save under the current name.
#pragma once

#include "toolkit/event.h"

namespace qpt {

class MAIN_WINDOW;

// The warning before data that no data file holds is thrown away: New and
// Load ask with it, and the exit question adds it.
inline constexpr const char* kDataMayBeLostText =
    "WARNING!  Current Data may have changed and will be lost if you continue.";

// kCmdSaveNoValidation (Save, once its validation question is answered):
// writes the fields to the current file. Success beeps and says so on the
// status line; a failure is shown with the file's name, and the file that
// was there stays.
EVENT_CODE SaveData(MAIN_WINDOW& window, const UI_EVENT& event);

// kCmdSaveAsNoValidation (Save As, once its validation question is answered):
// the file window, to name the file and write it.
EVENT_CODE SaveDataAs(MAIN_WINDOW& window, const UI_EVENT& event);

// kCmdLoad: after the question about changed data, every field back to its
// default and the file window to pick the file to load. Cancelling the
// window leaves the defaults.
EVENT_CODE LoadData(MAIN_WINDOW& window, const UI_EVENT& event);

// kCmdNew: a fresh, untitled configuration of defaults, after the same
// question.
EVENT_CODE NewData(MAIN_WINDOW& window, const UI_EVENT& event);

}  // namespace qpt
