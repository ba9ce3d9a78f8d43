// The Utility menu's print, colour and defaults commands.
#pragma once

#include "toolkit/event.h"

namespace qpt {

class MAIN_WINDOW;

// kCmdColours: the colour window over the start-up palettes; the main
// window takes the colours of the moment when it is current again.
EVENT_CODE OpenColours(MAIN_WINDOW& window, const UI_EVENT& event);

// kCmdPrint: every Edit form printed in Edit-menu order, then the
// printer check.
EVENT_CODE PrintAll(MAIN_WINDOW& window, const UI_EVENT& event);

// 10005 Defaults: the Defaults dialog.
EVENT_CODE OpenDefaults(MAIN_WINDOW& window, const UI_EVENT& event);

}  // namespace qpt
