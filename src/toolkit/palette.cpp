#include "toolkit/palette.h"

#include <array>

namespace qpt {

UI_PALETTE DefaultWindowPalette() { return UI_PALETTE{}; }

UI_PALETTE DefaultMessagePalette() {
  UI_PALETTE p;
  p.window = Attr(15, 4);
  p.border = Attr(15, 4);
  p.title = Attr(14, 4);
  p.viewOnly = Attr(15, 4);
  return p;
}

UI_PALETTE DefaultHelpPalette() {
  UI_PALETTE p;
  p.window = Attr(0, 3);
  p.border = Attr(15, 3);
  p.title = Attr(15, 1);
  p.viewOnly = Attr(0, 3);
  return p;
}

UI_BACKGROUND DefaultBackground() { return UI_BACKGROUND{}; }

namespace {
struct Palettes {
  UI_PALETTE window = DefaultWindowPalette();
  UI_PALETTE message = DefaultMessagePalette();
  UI_PALETTE help = DefaultHelpPalette();
  UI_BACKGROUND background = DefaultBackground();
};
Palettes& All() {
  static Palettes p;
  return p;
}
}  // namespace

UI_PALETTE& WindowPalette() { return All().window; }
UI_PALETTE& MessagePalette() { return All().message; }
UI_PALETTE& HelpPalette() { return All().help; }
UI_BACKGROUND& BackgroundPalette() { return All().background; }
void ResetPalettes() { All() = Palettes{}; }

UI_ATTRIBUTE HotKeyAttr(const UI_PALETTE& palette, UI_ATTRIBUTE base) {
  int fg = palette.hotKey;
  // A hot key in its background's own colour would vanish.
  if ((fg & 7) == (Background(base) & 7)) fg = Foreground(base) ^ 0x08;
  return Attr(fg, Background(base));
}

namespace {

// The colours of the PC's text modes.
constexpr std::array<UI_RGB, kPcColours> kPcColourTable{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

constexpr std::array<const char*, kWindowSchemes> kSchemeNames{"BORDEAUX", "HARVEST", "STEEL",
                                                               "OCEAN"};
constexpr std::array<const char*, kBackgrounds> kBackgroundNames{
    "BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",
    "BROWN",    "LIGHTGRAY", "DARKGRAY",   "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN",
    "LIGHTRED", "LIGHTMAGENTA", "YELLOW",  "WHITE"};

// The schemes keep their backgrounds to colours 0-7, which every colour
// terminal has.
constexpr UI_PALETTE kBordeaux{
    .window = Attr(15, 4), .border = Attr(14, 4), .borderInactive = Attr(7, 4),
    .title = Attr(15, 5), .titleInactive = Attr(7, 0), .field = Attr(15, 0),
    .fieldCurrent = Attr(14, 0), .viewOnly = Attr(15, 4), .disabled = Attr(7, 4),
    .button = Attr(15, 5), .buttonCurrent = Attr(14, 0), .menu = Attr(0, 7),
    .menuCurrent = Attr(15, 4), .menuDisabled = Attr(8, 7), .list = Attr(15, 0),
    .listCurrent = Attr(15, 5), .scrollBar = Attr(4, 7), .progressFilled = Attr(15, 5),
    .progressEmpty = Attr(0, 7), .status = Attr(15, 5), .hotKey = 14};

constexpr UI_PALETTE kHarvest{
    .window = Attr(0, 6), .border = Attr(14, 6), .borderInactive = Attr(8, 6),
    .title = Attr(14, 4), .titleInactive = Attr(7, 0), .field = Attr(14, 0),
    .fieldCurrent = Attr(15, 2), .viewOnly = Attr(0, 6), .disabled = Attr(8, 6),
    .button = Attr(0, 2), .buttonCurrent = Attr(14, 4), .menu = Attr(0, 6),
    .menuCurrent = Attr(14, 4), .menuDisabled = Attr(8, 6), .list = Attr(14, 0),
    .listCurrent = Attr(0, 2), .scrollBar = Attr(6, 0), .progressFilled = Attr(14, 4),
    .progressEmpty = Attr(0, 6), .status = Attr(14, 4), .hotKey = 15};

constexpr UI_PALETTE kSteel{
    .window = Attr(0, 7), .border = Attr(15, 7), .borderInactive = Attr(8, 7),
    .title = Attr(15, 0), .titleInactive = Attr(8, 7), .field = Attr(15, 0),
    .fieldCurrent = Attr(11, 0), .viewOnly = Attr(1, 7), .disabled = Attr(8, 7),
    .button = Attr(15, 1), .buttonCurrent = Attr(15, 0), .menu = Attr(15, 0),
    .menuCurrent = Attr(0, 7), .menuDisabled = Attr(8, 0), .list = Attr(15, 0),
    .listCurrent = Attr(0, 3), .scrollBar = Attr(7, 0), .progressFilled = Attr(15, 1),
    .progressEmpty = Attr(8, 7), .status = Attr(15, 0), .hotKey = 12};

constexpr UI_PALETTE kOcean{
    .window = Attr(15, 1), .border = Attr(11, 1), .borderInactive = Attr(3, 1),
    .title = Attr(0, 3), .titleInactive = Attr(7, 1), .field = Attr(0, 3),
    .fieldCurrent = Attr(15, 2), .viewOnly = Attr(11, 1), .disabled = Attr(9, 1),
    .button = Attr(0, 3), .buttonCurrent = Attr(15, 2), .menu = Attr(0, 3),
    .menuCurrent = Attr(15, 1), .menuDisabled = Attr(8, 3), .list = Attr(0, 3),
    .listCurrent = Attr(15, 1), .scrollBar = Attr(1, 3), .progressFilled = Attr(15, 2),
    .progressEmpty = Attr(0, 3), .status = Attr(0, 3), .hotKey = 14};

constexpr std::array<UI_PALETTE, kWindowSchemes> kSchemes{kBordeaux, kHarvest, kSteel, kOcean};

bool InRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

UI_RGB PcColour(int index) { return kPcColourTable[static_cast<std::size_t>(index & 15)]; }

const char* WindowSchemeName(int scheme) {
  return InRange(scheme, kWindowSchemes) ? kSchemeNames[static_cast<std::size_t>(scheme)] : "";
}

const char* BackgroundName(int background) {
  return InRange(background, kBackgrounds)
             ? kBackgroundNames[static_cast<std::size_t>(background)]
             : "";
}

UI_PALETTE WindowScheme(int scheme) {
  return InRange(scheme, kWindowSchemes) ? kSchemes[static_cast<std::size_t>(scheme)]
                                         : DefaultWindowPalette();
}

UI_BACKGROUND ScreenBackground(int background) {
  if (!InRange(background, kBackgrounds)) return DefaultBackground();
  return UI_BACKGROUND{U' ', Attr(background, background)};
}

void ApplyColourSettings(int scheme, int background) {
  if (InRange(scheme, kWindowSchemes)) WindowPalette() = WindowScheme(scheme);
  if (InRange(background, kBackgrounds)) BackgroundPalette() = ScreenBackground(background);
}

}  // namespace qpt
