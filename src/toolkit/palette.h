// Colours of the window objects. Every object takes a copy of the current
// window palette when it is made; SetPalette gives it (and what it holds) a
// new one. The screen background is a palette of its own.
#pragma once

#include "toolkit/display/display.h"

namespace qpt {

struct UI_PALETTE {
  UI_ATTRIBUTE window = Attr(0, 7);          // client area and plain text
  UI_ATTRIBUTE border = Attr(15, 7);         // frame of the current window
  UI_ATTRIBUTE borderInactive = Attr(8, 7);  // frame of a window behind
  UI_ATTRIBUTE title = Attr(15, 1);
  UI_ATTRIBUTE titleInactive = Attr(7, 0);
  UI_ATTRIBUTE field = Attr(15, 1);          // an editable field
  UI_ATTRIBUTE fieldCurrent = Attr(14, 1);
  UI_ATTRIBUTE viewOnly = Attr(0, 7);        // a field that only shows
  UI_ATTRIBUTE disabled = Attr(8, 7);        // not selectable
  UI_ATTRIBUTE button = Attr(0, 3);
  UI_ATTRIBUTE buttonCurrent = Attr(15, 2);
  UI_ATTRIBUTE menu = Attr(0, 7);
  UI_ATTRIBUTE menuCurrent = Attr(15, 2);
  UI_ATTRIBUTE menuDisabled = Attr(8, 7);
  UI_ATTRIBUTE list = Attr(0, 7);
  UI_ATTRIBUTE listCurrent = Attr(15, 1);
  UI_ATTRIBUTE scrollBar = Attr(1, 7);
  UI_ATTRIBUTE progressFilled = Attr(15, 1);
  UI_ATTRIBUTE progressEmpty = Attr(0, 7);
  UI_ATTRIBUTE status = Attr(0, 3);
  int hotKey = 4;  // foreground colour of a hot-key letter
  friend bool operator==(const UI_PALETTE&, const UI_PALETTE&) = default;
};

struct UI_BACKGROUND {
  char32_t fill = U'\u2591';  // light shade
  UI_ATTRIBUTE attr = Attr(7, 1);
  friend bool operator==(const UI_BACKGROUND&, const UI_BACKGROUND&) = default;
};

// The toolkit's own palettes, as at start.
UI_PALETTE DefaultWindowPalette();
UI_PALETTE DefaultMessagePalette();
UI_PALETTE DefaultHelpPalette();
UI_BACKGROUND DefaultBackground();

// The palettes in effect: new objects take the window palette; message and
// help windows take theirs; the window manager fills the screen with the
// background.
UI_PALETTE& WindowPalette();
UI_PALETTE& MessagePalette();
UI_PALETTE& HelpPalette();
UI_BACKGROUND& BackgroundPalette();
// Puts all four back to the toolkit's own (tests).
void ResetPalettes();

// The attribute of a hot-key letter on an element drawn with `base`.
UI_ATTRIBUTE HotKeyAttr(const UI_PALETTE& palette, UI_ATTRIBUTE base);

}  // namespace qpt
