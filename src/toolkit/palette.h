// Colours of the window objects. Every object takes a copy of the current
// window palette when it is made; SetPalette gives it (and what it holds) a
// new one. The screen background is a palette of its own.
#pragma once

#include <cstdint>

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

// The sixteen PC colours (0 black .. 15 white) as red, green and blue. Every
// display backend shows a colour number through this one table.
struct UI_RGB {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const UI_RGB&, const UI_RGB&) = default;
};
inline constexpr int kPcColours = 16;
// The standard colour of PC colour number 0..15 (the number & 15).
UI_RGB PcColour(int index);

// The colour settings: four window schemes and sixteen screen backgrounds,
// chosen by number; kToolkitColours (the settings' "ZINC") leaves the
// toolkit's own palette.
inline constexpr int kWindowSchemes = 4;  // 0 BORDEAUX, 1 HARVEST, 2 STEEL, 3 OCEAN
inline constexpr int kBackgrounds = 16;   // the PC colours in order
inline constexpr int kToolkitColours = 255;
const char* WindowSchemeName(int scheme);        // "" when out of range
const char* BackgroundName(int background);      // "" when out of range
// Out-of-range numbers give the toolkit's own palettes.
UI_PALETTE WindowScheme(int scheme);
// PC colour i everywhere: blank fill, i in both halves of the attribute.
UI_BACKGROUND ScreenBackground(int background);
// Start-up: the window palette becomes scheme `scheme` and the background
// `background`; a number outside the tables (255) leaves that palette alone.
void ApplyColourSettings(int scheme, int background);

// The attribute of a hot-key letter on an element drawn with `base`.
UI_ATTRIBUTE HotKeyAttr(const UI_PALETTE& palette, UI_ATTRIBUTE base);

}  // namespace qpt
