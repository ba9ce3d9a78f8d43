// The File menu's commands that need no file window: saving under the
// current name.
#pragma once

#include "toolkit/event.h"

namespace qpt {

class MAIN_WINDOW;

// 10040 (Save, once its validation question is answered): writes the fields
// to the current file. Success beeps and says so on the status line; a
// failure is shown with the file's name, and the file that was there stays.
EVENT_CODE SaveData(MAIN_WINDOW& window, const UI_EVENT& event);

}  // namespace qpt
